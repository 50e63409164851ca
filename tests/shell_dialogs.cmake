if(TIRSU_GUI)
  tirsu_add_test(shell_dialogs_test
    SOURCES
      shell/dialogs_environment.cpp
      shell/text_decoding_test.cpp
      shell/level_dialog_test.cpp
      shell/dialog_texts_test.cpp
      shell/dialog_appearance_test.cpp
    LIBS tirsu_shell Qt6::Test
    ENV QT_QPA_PLATFORM=offscreen)
endif()
