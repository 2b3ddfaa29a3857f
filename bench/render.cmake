# bench_render: drawing busy frames (a synthetic one and the real café at its busiest) with SDL's
# software renderer into an offscreen picture, and the blitter's own floor.
file(GLOB bench_render_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/render/*.cpp")
add_executable(bench_render ${bench_render_sources})
target_link_libraries(bench_render PRIVATE engine game benchmark::benchmark)
target_compile_definitions(bench_render PRIVATE CATCAFE_ASSET_DIR="${CATCAFE_ASSET_DIR}"
                                                CATCAFE_BENCH_DIR="${CMAKE_CURRENT_LIST_DIR}")
