tirsu_add_test(control_test
  SOURCES
    control/turn_controller_test.cpp
    control/playing_strength_test.cpp
    control/game_record_test.cpp
    control/undo_redo_test.cpp
    control/game_file_test.cpp
    control/file_access_test.cpp
    control/file_name_test.cpp
    control/move_list_test.cpp
    control/results_test.cpp
    control/search_runner_test.cpp
    control/game_playback_test.cpp
    control/game_preconditions_test.cpp
    control/board_access_test.cpp
  LIBS tirsu_control)
target_include_directories(control_test PRIVATE ${PROJECT_SOURCE_DIR})
set_target_properties(control_test PROPERTIES AUTOMOC OFF)

if(TIRSU_GUI)
  # XDG_CONFIG_HOME points away from the user's folder should a test ever forget to
  # move the settings into its temporary folder.
  tirsu_add_test(control_settings_test
    SOURCES control/settings_depth_store_test.cpp
    LIBS tirsu_control_settings Qt6::Core
    ENV XDG_CONFIG_HOME=${CMAKE_CURRENT_BINARY_DIR}/control-settings-unused)
  target_include_directories(control_settings_test PRIVATE ${PROJECT_SOURCE_DIR})
endif()
