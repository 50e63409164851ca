tirsu_add_test(search_test
  SOURCES
    search/leaf_table_test.cpp
    search/packed_board_test.cpp
    search/transposition_test.cpp
    search/fast_search_test.cpp
    search/usable_cpus_test.cpp
    search/differential_test.cpp
  LIBS tirsu_engine)
