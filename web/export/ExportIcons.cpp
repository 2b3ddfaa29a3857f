// catcafe-web-icons: draws the page's icons with the game's own (game/art/AppIcon.h): the manifest's
// two sizes and a maskable one, a home-screen icon for phones that want one, and the tab's. Run by
// tools/web.sh: catcafe-web-icons ICON_FOLDER. Exit status 1 (one line) on any failure.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/render/Image.h"
#include "game/art/AppIcon.h"

namespace {

// The icon for launchers that cut their own shape out of it (a "maskable" icon): the picture within
// the middle four fifths, on the café's cream to the very edges.
engine::Image MaskableIcon(int pixels) {
  const int inner = pixels * 4 / 5, offset = (pixels - inner) / 2;
  const engine::Image picture = cafe::AppIcon::Draw(inner);
  engine::Image icon(pixels, pixels);
  for (int y = 0; y < pixels; ++y) {
    for (int x = 0; x < pixels; ++x) {
      uint8_t* out = icon.Pixel(x, y);
      const uint8_t cream[4] = {0xff, 0xf1, 0xdc, 0xff};
      const bool inside = !picture.Empty() && x >= offset && y >= offset && x < offset + inner && y < offset + inner;
      const uint8_t* in = inside ? picture.Pixel(x - offset, y - offset) : cream;
      const int a = in[3];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * a + cream[c] * (255 - a) + 127) / 255);
      out[3] = 0xff;
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0') {
    std::fprintf(stderr, "usage: catcafe-web-icons ICON_FOLDER\n");
    return 2;
  }
  const std::filesystem::path icons = argv[1];
  std::error_code error;
  std::filesystem::create_directories(icons, error);
  for (int pixels : {512, 192, 180, 32}) {
    const std::filesystem::path file = icons / ("icon-" + std::to_string(pixels) + ".png");
    if (!cafe::AppIcon::WritePng(file.string(), pixels)) {
      std::fprintf(stderr, "catcafe-web-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  const std::filesystem::path maskable = icons / "icon-maskable-512.png";
  if (std::string why; !engine::SavePng(MaskableIcon(512), maskable.string(), &why)) {
    std::fprintf(stderr, "catcafe-web-icons: cannot write %s: %s\n", maskable.c_str(), why.c_str());
    return 1;
  }
  return 0;
}
