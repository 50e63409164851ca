# The real program under a virtual X display, played with xdotool and watched
# through screenshots. Skipped, with the reason, where the X tools are missing.
if(TIRSU_GUI AND TARGET tirsu)
  add_executable(e2e_test e2e/e2e_test.cpp)
  target_link_libraries(e2e_test PRIVATE tirsu_view tirsu_engine Qt6::Gui GTest::gtest GTest::gtest_main)
  target_compile_definitions(e2e_test PRIVATE
    TIRSU_EXECUTABLE="$<TARGET_FILE:tirsu>"
    TIRSU_CATALOGUE="${PROJECT_SOURCE_DIR}/data/language.ini")
  add_dependencies(e2e_test tirsu)
  add_test(NAME e2e_game
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/e2e/run_under_xvfb.sh $<TARGET_FILE:e2e_test>
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(e2e_game PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
