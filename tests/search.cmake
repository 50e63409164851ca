tirsu_add_test(search_test
  SOURCES
    search/sowing_test.cpp
    search/packed_board_test.cpp
    search/transposition_test.cpp
    search/fast_search_test.cpp
    search/differential_test.cpp
  LIBS tirsu_engine)
