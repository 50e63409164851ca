if(TIRSU_GUI AND TARGET tirsu_shell)
  tirsu_add_test(shell_window_test
    SOURCES
      shell/window_environment.cpp
      shell/window_play_test.cpp
      shell/window_menu_test.cpp
      shell/window_dialog_test.cpp
      shell/window_search_test.cpp
      shell/command_table_test.cpp
      shell/window_record_test.cpp
      shell/window_hint_test.cpp
      shell/window_game_file_test.cpp
      shell/last_game_test.cpp
      shell/window_review_test.cpp
      shell/window_language_test.cpp
      shell/window_access_test.cpp
    LIBS tirsu_shell Qt6::Test
    ENV QT_QPA_PLATFORM=offscreen)
  # The shipped catalogues, each measured in the window.
  target_compile_definitions(shell_window_test PRIVATE TIRSU_DATA_DIR="${PROJECT_SOURCE_DIR}/data")
endif()
# The window on two screens, the second of twice the pixels each way.
if(TIRSU_GUI AND TARGET tirsu_shell)
  tirsu_add_test(shell_screen_test
    SOURCES
      shell/window_environment.cpp
      shell/window_screen_test.cpp
      shell/window_zoom_test.cpp
    LIBS tirsu_shell Qt6::Test
    ENV "QT_QPA_PLATFORM=offscreen:configfile=${CMAKE_CURRENT_SOURCE_DIR}/shell/two_screens.json")
endif()
