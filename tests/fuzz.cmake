# libFuzzer targets, built only by clang with TIRSU_FUZZ=ON (see scripts/test for a
# bounded run and the README for longer ones). Their seed inputs lie in
# tests/fuzz/corpus/<name>, for the target tirsu_fuzz_<name>.
if(TIRSU_FUZZ_ENABLED)
  function(tirsu_add_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    add_dependencies(tirsu_fuzzers ${name})
  endfunction()

  add_custom_target(tirsu_fuzzers)
  tirsu_add_fuzzer(tirsu_fuzz_catalogue
    SOURCES fuzz/catalogue_fuzzer.cpp
    LIBS tirsu_text)
  tirsu_add_fuzzer(tirsu_fuzz_search_args
    SOURCES fuzz/search_args_fuzzer.cpp
    LIBS tirsu_search_args tirsu_engine)
  tirsu_add_fuzzer(tirsu_fuzz_game_file
    SOURCES fuzz/game_file_fuzzer.cpp
    LIBS tirsu_control)
  tirsu_add_fuzzer(tirsu_fuzz_results
    SOURCES fuzz/results_fuzzer.cpp
    LIBS tirsu_control)
endif()
