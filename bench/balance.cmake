# The balance runner's pace: days played per second on one worker and on every core (bench/balance/).
add_executable(bench_balance ${CMAKE_CURRENT_SOURCE_DIR}/balance/BalanceBench.cpp)
target_link_libraries(bench_balance PRIVATE engine game benchmark::benchmark)
target_compile_definitions(bench_balance PRIVATE CATCAFE_ASSET_DIR="${CATCAFE_ASSET_DIR}")
