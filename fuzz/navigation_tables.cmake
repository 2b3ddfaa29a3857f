# The café's comma-separated tables (game/tables/ReadCSV.h): obstacles and difficulty.
catcafe_fuzz(fuzz_obstacle_table ${CMAKE_CURRENT_SOURCE_DIR}/obstacle_table.cpp game_navigation)
catcafe_fuzz(fuzz_difficulty_table ${CMAKE_CURRENT_SOURCE_DIR}/difficulty_table.cpp game_tables)
