// Draws the art atlas at build time (game/art/ArtAtlas.h):
//   catcafe_atlas OUTPUT_DIR  ->  OUTPUT_DIR/atlas.txt and one file per group of sprites
// Exits 0 when the atlas is written, 1 (with the reason) otherwise, 2 on bad arguments.
#include <cstdio>
#include <string>

#include "game/art/Art.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: catcafe_atlas OUTPUT_DIR\n");
    return 2;
  }
  std::string error;
  if (!cafe::Art::WriteAtlas(argv[1], &error)) {
    std::fprintf(stderr, "catcafe_atlas: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
