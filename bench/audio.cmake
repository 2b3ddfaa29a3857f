# bench_audio: the mixer's cost per device buffer (512 frames) with many voices sounding.
file(GLOB bench_audio_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_LIST_DIR}/audio/*.cpp")
add_executable(bench_audio ${bench_audio_sources})
target_link_libraries(bench_audio PRIVATE engine_audio benchmark::benchmark)
