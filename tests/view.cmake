if(TIRSU_GUI)
  tirsu_add_test(view_test
    SOURCES
      view/gui_environment.cpp
      view/layout_test.cpp
      view/paint_test.cpp
      view/playback_drawing_test.cpp
      view/pit_marks_test.cpp
      view/pixel_ratio_test.cpp
      view/thinking_indicator_test.cpp
      view/focus_mark_test.cpp
      view/zoom_test.cpp
    LIBS tirsu_view tirsu_res Qt6::Gui
    ENV QT_QPA_PLATFORM=offscreen)
endif()
