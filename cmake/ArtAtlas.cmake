# The art atlas, made at build time: catcafe_atlas (tools/atlas) draws every sprite with the art
# code and writes the atlas into <build>/art, which the program reads when run from the build
# folder and which is installed as share/catcafe/art. The art code's stamp (cmake/ArtStamp.cmake)
# is compiled into the program and written into the atlas, so a stale atlas is known.
file(GLOB art_stamp_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/game/art/*.cpp" "${PROJECT_SOURCE_DIR}/game/art/*.h"
     "${PROJECT_SOURCE_DIR}/engine/render/VectorArt.*" "${PROJECT_SOURCE_DIR}/engine/render/EmojiArt.*")
string(REPLACE ";" "|" art_stamp_list "${art_stamp_sources}")
set(art_stamp_header "${PROJECT_BINARY_DIR}/generated/game/art/ArtStamp.h")
add_custom_command(OUTPUT "${art_stamp_header}"
                   COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${art_stamp_header}" "-DSOURCES=${art_stamp_list}"
                           -P "${PROJECT_SOURCE_DIR}/cmake/ArtStamp.cmake"
                   DEPENDS ${art_stamp_sources} "${PROJECT_SOURCE_DIR}/cmake/ArtStamp.cmake"
                   COMMENT "Stamping the art code" VERBATIM)
add_custom_target(catcafe_art_stamp DEPENDS "${art_stamp_header}")
add_dependencies(game_art catcafe_art_stamp)
target_include_directories(game_art PUBLIC "${PROJECT_BINARY_DIR}/generated")
set(CATCAFE_ATLAS_DIR "${PROJECT_BINARY_DIR}/art")
target_compile_definitions(game_art PUBLIC CATCAFE_ATLAS_DIR="${CATCAFE_ATLAS_DIR}")

add_executable(catcafe_atlas "${PROJECT_SOURCE_DIR}/tools/atlas/AtlasTool.cpp")
target_link_libraries(catcafe_atlas PRIVATE game_art)
add_custom_command(OUTPUT "${CATCAFE_ATLAS_DIR}/atlas.txt"
                   COMMAND catcafe_atlas "${CATCAFE_ATLAS_DIR}"
                   DEPENDS catcafe_atlas
                   COMMENT "Drawing the art atlas")
add_custom_target(catcafe_art_atlas ALL DEPENDS "${CATCAFE_ATLAS_DIR}/atlas.txt")
add_dependencies(catcafe catcafe_art_atlas)
install(DIRECTORY "${CATCAFE_ATLAS_DIR}/" DESTINATION ${CMAKE_INSTALL_DATADIR}/catcafe/art)
