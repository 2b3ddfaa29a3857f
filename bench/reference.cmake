# bench_blank_window: the blank-window reference tools/measure.sh runs beside the game.
add_executable(bench_blank_window ${CMAKE_CURRENT_LIST_DIR}/reference/BlankWindow.cpp)
target_link_libraries(bench_blank_window PRIVATE SDL2::SDL2)
