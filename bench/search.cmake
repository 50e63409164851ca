add_executable(search_bench search_bench.cpp)
target_link_libraries(search_bench PRIVATE tirsu_engine benchmark::benchmark)
