# The hand-written files a player or designer gives the game: tap scripts and café layouts.
catcafe_fuzz(fuzz_tap_script ${CMAKE_CURRENT_SOURCE_DIR}/tap_script.cpp engine_render)
catcafe_fuzz(fuzz_cafe_layout ${CMAKE_CURRENT_SOURCE_DIR}/cafe_layout.cpp game)
