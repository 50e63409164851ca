tirsu_add_test(search_test
  SOURCES
    search/differential_test.cpp
  LIBS tirsu_engine)
