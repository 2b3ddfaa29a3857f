# Writes the art's stamp header: one hash of every source file the sprites' pixels depend on, so
# an atlas drawn by other art code is known for stale. Rewritten only when the hash changes.
#   cmake -DOUTPUT=<header> -DSOURCES=<file|file...> -P ArtStamp.cmake
string(REPLACE "|" ";" SOURCES "${SOURCES}")
set(all "")
foreach(source IN LISTS SOURCES)
  file(SHA256 "${source}" one)
  string(APPEND all "${one}")
endforeach()
string(SHA256 stamp "${all}")
string(SUBSTRING "${stamp}" 0 16 stamp)
set(text "// Made by the build (cmake/ArtStamp.cmake): the stamp of the art code this program draws with.
#pragma once

namespace cafe {
inline constexpr const char* kArtStamp = \"${stamp}\";
}  // namespace cafe
")
set(old "")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
