// Writes the game's icon into an icon theme folder at build time:
//   catcafe_icons OUTPUT_DIR NAME  ->  OUTPUT_DIR/hicolor/<N>x<N>/apps/NAME.png for every usual size,
//                                      and OUTPUT_DIR/hicolor/scalable/apps/NAME.svg
// Exits 0 when every file is written, 1 (with the failing file's line) otherwise, 2 on bad arguments.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "game/art/AppIcon.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string(argv[2]).find('/') != std::string::npos || argv[2][0] == '\0') {
    std::fprintf(stderr, "usage: catcafe_icons OUTPUT_DIR NAME (NAME without a slash)\n");
    return 2;
  }
  const std::filesystem::path hicolor = std::filesystem::path(argv[1]) / "hicolor";
  const std::string name = argv[2];
  auto folder = [&](const std::string& size) {
    const std::filesystem::path apps = hicolor / size / "apps";
    std::error_code error;
    std::filesystem::create_directories(apps, error);
    return apps;
  };
  for (int pixels : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string size = std::to_string(pixels) + "x" + std::to_string(pixels);
    const std::filesystem::path file = folder(size) / (name + ".png");
    if (!cafe::AppIcon::WritePng(file.string(), pixels)) {
      std::fprintf(stderr, "catcafe_icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  const std::filesystem::path svg = folder("scalable") / (name + ".svg");
  if (!cafe::AppIcon::WriteSvg(svg.string())) {
    std::fprintf(stderr, "catcafe_icons: cannot write %s\n", svg.c_str());
    return 1;
  }
  return 0;
}
