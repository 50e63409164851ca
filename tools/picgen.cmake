# The picture generator: draws the game's pictures and writes them into res/.
# The pictures are committed; run the picgen-update target after changing it.
if(TIRSU_GUI)
  add_library(tirsu_picgen STATIC
    picgen/pictures.cpp
    picgen/marble.cpp
  )
  target_include_directories(tirsu_picgen PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(tirsu_picgen PUBLIC Qt6::Gui)

  add_executable(tirsu-picgen picgen/main.cpp)
  target_link_libraries(tirsu-picgen PRIVATE tirsu_picgen)

  add_custom_target(picgen-update
    COMMAND tirsu-picgen ${PROJECT_SOURCE_DIR}/res
    DEPENDS tirsu-picgen
    COMMENT "Redrawing the pictures in res/"
    VERBATIM)
endif()
