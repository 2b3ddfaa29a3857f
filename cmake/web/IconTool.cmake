# Adds the page's icon tool (web/export) to the native build of the game that tools/web.sh makes
# (which also draws the art atlas the page reads), without a line in the game's own CMake files:
# tools/web.sh configures the native build with -DCMAKE_PROJECT_INCLUDE=cmake/web/IconTool.cmake,
# and the target is added once the game's libraries are defined.
function(catcafe_add_web_icon_tool)
  add_executable(catcafe-web-icons "${CMAKE_SOURCE_DIR}/web/export/ExportIcons.cpp")
  target_link_libraries(catcafe-web-icons PRIVATE game_art engine)
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL catcafe_add_web_icon_tool)
