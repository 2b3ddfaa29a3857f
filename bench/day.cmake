# One whole café day, played by the bot headless without drawing (bench/day/).
add_executable(bench_day ${CMAKE_CURRENT_SOURCE_DIR}/day/DayBench.cpp)
target_link_libraries(bench_day PRIVATE engine game benchmark::benchmark)
target_compile_definitions(bench_day PRIVATE CATCAFE_ASSET_DIR="${CATCAFE_ASSET_DIR}"
                                             CATCAFE_PROGRAM="$<TARGET_FILE:catcafe>")
add_dependencies(bench_day catcafe)
