# Adds the art exporter for the web build (web/export) to a native build of the game, without a line
# in the game's own CMake files: tools/web.sh configures the native build with
# -DCMAKE_PROJECT_INCLUDE=cmake/web/ArtExporter.cmake, and the target is added once the game's
# libraries are defined.
function(catcafe_add_web_art_exporter)
  add_executable(catcafe-web-art "${CMAKE_SOURCE_DIR}/web/export/ExportArt.cpp"
                                 "${CMAKE_SOURCE_DIR}/web/src/ArtIndex.cpp" "${CMAKE_SOURCE_DIR}/web/src/PngFile.cpp")
  target_link_libraries(catcafe-web-art PRIVATE game_art engine PNG::PNG)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL catcafe_add_web_art_exporter)
