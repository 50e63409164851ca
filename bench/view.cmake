if(TIRSU_GUI)
  add_executable(view_bench view_bench.cpp)
  target_link_libraries(view_bench PRIVATE tirsu_view benchmark::benchmark Qt6::Gui)
endif()
