tirsu_add_test(engine_test
  SOURCES
    engine/position_test.cpp
    engine/playback_test.cpp
    engine/literal_search_test.cpp
    engine/precondition_test.cpp
  LIBS tirsu_engine)

tirsu_add_test(search_cli_test
  SOURCES engine/search_cli_test.cpp
  LIBS tirsu_search_args)
target_compile_definitions(search_cli_test PRIVATE
  TIRSU_SEARCH_BINARY="$<TARGET_FILE:tirsu-search>")
add_dependencies(search_cli_test tirsu-search)
