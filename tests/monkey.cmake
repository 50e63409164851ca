# The monkey at the window. Under the sanitizers a run takes about three times as
# long, so there it gives fewer events by default; TIRSU_MONKEY_EVENTS still decides.
if(TIRSU_GUI AND TARGET tirsu_shell)
  tirsu_add_test(monkey_test
    SOURCES
      shell/window_environment.cpp
      monkey/monkey_frame.cpp
      monkey/monkey_test.cpp
    LIBS tirsu_shell Qt6::Test
    ENV QT_QPA_PLATFORM=offscreen)
  if(TIRSU_SANITIZE)
    target_compile_definitions(monkey_test PRIVATE TIRSU_MONKEY_DEFAULT_EVENTS=10000)
  endif()
endif()
