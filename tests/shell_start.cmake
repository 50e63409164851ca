# What happens before the window opens: the command line and the catalogue chosen.
if(TIRSU_GUI AND TARGET tirsu_shell)
  tirsu_add_test(shell_start_test
    SOURCES
      shell/start_environment.cpp
      shell/command_line_test.cpp
      shell/catalogue_choice_test.cpp
    LIBS tirsu_shell
    ENV QT_QPA_PLATFORM=offscreen)
  target_compile_definitions(shell_start_test PRIVATE
    TIRSU_CATALOGUES_FROM_PROGRAM="${TIRSU_CATALOGUES_FROM_PROGRAM}"
    TIRSU_BUILD_PROGRAM_DIR="$<TARGET_FILE_DIR:tirsu>"
    TIRSU_SOURCE_CATALOGUES="${PROJECT_SOURCE_DIR}/data")
endif()
