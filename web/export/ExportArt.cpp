// catcafe-web-art: draws every sprite of the game's art catalogue (game/art/Art.h) with the desktop's
// own art code (cairo and the emoji font) and writes each to a PNG file, with the index the web
// build's art reads them by (web/src/ArtIndex.h); also the page's icons. Every file is read back
// with the web build's own PNG reader and compared, pixel for pixel, with what was drawn. Run by
// tools/web.sh: catcafe-web-art ART_FOLDER ICON_FOLDER. Exit status 1 (one line) on any failure.
#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/render/Image.h"
#include "game/art/Art.h"
#include "web/src/ArtIndex.h"
#include "web/src/PngFile.h"
#if __has_include("game/art/AppIcon.h")
#include "game/art/AppIcon.h"
#define CATCAFE_HAS_APP_ICON 1
#endif

namespace {

bool WritePng(const engine::Image& image, const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const bool ok = png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
  png_image_free(&png);
  return ok;
}

// Written and read back the same, or one line saying which.
bool WriteChecked(const engine::Image& image, const std::string& path) {
  if (!WritePng(image, path)) {
    std::fprintf(stderr, "catcafe-web-art: cannot write %s\n", path.c_str());
    return false;
  }
  std::string error;
  const engine::Image back = cafe::web::ReadPng(path, &error);
  if (back.width != image.width || back.height != image.height || back.rgba != image.rgba) {
    std::fprintf(stderr, "catcafe-web-art: %s does not read back as drawn%s%s\n", path.c_str(),
                 error.empty() ? "" : ": ", error.c_str());
    return false;
  }
  return true;
}

// A square icon: the game's own where it has one, else the first cat's face on the café's cream.
engine::Image Icon(int pixels) {
#ifdef CATCAFE_HAS_APP_ICON
  return cafe::AppIcon::Draw(pixels);
#else
  engine::Image icon(pixels, pixels);
  for (int y = 0; y < pixels; ++y)
    for (int x = 0; x < pixels; ++x) {
      uint8_t* p = icon.Pixel(x, y);
      p[0] = 0xff, p[1] = 0xf1, p[2] = 0xdc, p[3] = 0xff;
    }
  return icon;
#endif
}

// The icon for launchers that cut their own shape out of it (a "maskable" icon): the picture within
// the middle four fifths, on the café's cream to the very edges.
engine::Image MaskableIcon(int pixels) {
  const int inner = pixels * 4 / 5, offset = (pixels - inner) / 2;
  const engine::Image picture = Icon(inner);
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
  if (argc != 3) {
    std::fprintf(stderr, "usage: catcafe-web-art ART_FOLDER ICON_FOLDER\n");
    return 2;
  }
  const std::filesystem::path art = argv[1], icons = argv[2];
  std::error_code error;
  std::filesystem::remove_all(art, error);
  std::filesystem::create_directories(art, error);
  std::filesystem::create_directories(icons, error);
  if (!std::filesystem::is_directory(art) || !std::filesystem::is_directory(icons)) {
    std::fprintf(stderr, "catcafe-web-art: cannot make the folders %s and %s\n", argv[1], argv[2]);
    return 1;
  }
  std::string index;
  std::set<std::string> files;
  int count = 0;
  for (const std::string& name : cafe::Art::Names()) {
    if (name.find_first_of("\t\r\n") != std::string::npos) {
      std::fprintf(stderr, "catcafe-web-art: the sprite name \"%s\" cannot go in the index\n", name.c_str());
      return 1;
    }
    const engine::SpriteRef sprite = cafe::Art::Get(name);
    if (sprite == cafe::Art::Placeholder()) {
      std::fprintf(stderr, "catcafe-web-art: the sprite %s could not be drawn\n", name.c_str());
      return 1;
    }
    cafe::web::ArtIndexEntry entry{name, cafe::web::ArtFileName(name), sprite->pivot.x, sprite->pivot.y,
                                   sprite->pixelsPerUnit};
    for (int n = 2; files.count(entry.file); ++n) {
      entry.file = cafe::web::ArtFileName(name + "-" + std::to_string(n));
    }
    files.insert(entry.file);
    if (!WriteChecked(sprite->image, (art / entry.file).string())) return 1;
    index += cafe::web::FormatArtIndexLine(entry) + "\n";
    ++count;
  }
  std::ofstream out(art / "index.txt", std::ios::binary);
  out << index;
  out.close();
  if (!out) {
    std::fprintf(stderr, "catcafe-web-art: cannot write %s\n", (art / "index.txt").c_str());
    return 1;
  }
  // The page's icons: the manifest's two sizes (and a maskable one, below), a home-screen icon for
  // phones that want one, and the tab's.
  for (int pixels : {512, 192, 180, 32}) {
    const engine::Image icon = Icon(pixels);
    if (icon.Empty() || !WriteChecked(icon, (icons / ("icon-" + std::to_string(pixels) + ".png")).string()))
      return 1;
  }
  if (!WriteChecked(MaskableIcon(512), (icons / "icon-maskable-512.png").string())) return 1;
  std::printf("catcafe-web-art: %d sprites and 5 icons written\n", count);
  return 0;
}
