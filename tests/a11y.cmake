# The real program on an X display with an accessibility bus, read and played by an
# AT-SPI client. Skipped, with the reason, where the tools are missing.
if(TIRSU_GUI AND TARGET tirsu)
  add_test(NAME a11y_game
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/a11y/run_a11y.sh $<TARGET_FILE:tirsu>
            ${PROJECT_SOURCE_DIR}/data/language.ini
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(a11y_game PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endif()
