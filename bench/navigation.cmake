# The path search against the plain search of the navigation tests (bench/navigation/).
add_executable(bench_navigation ${CMAKE_CURRENT_SOURCE_DIR}/navigation/PathSearchBench.cpp)
target_link_libraries(bench_navigation PRIVATE game_navigation benchmark::benchmark)
