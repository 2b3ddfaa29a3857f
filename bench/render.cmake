# bench_render: drawing one busy café frame with SDL's software renderer into an offscreen picture.
file(GLOB bench_render_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/render/*.cpp")
add_executable(bench_render ${bench_render_sources})
target_link_libraries(bench_render PRIVATE engine_render engine_ui benchmark::benchmark benchmark::benchmark_main)
