// The web build's side of game/art/Art.h: the same catalogue of sprites, read from the PNG files
// the desktop's art code drew at build time (tools/web.sh, web/export) instead of drawn with cairo
// and the emoji font, which the browser does not have. The index (/art/index.txt) is read on the
// first request; each sprite's picture is read when it is first asked for and kept, as the desktop
// draws it then. A missing or damaged file gets the placeholder and one log line, never a crash.
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/art/Art.h"
#include "web/src/ArtIndex.h"
#include "web/src/PngFile.h"

namespace cafe {
namespace {

constexpr const char* kArtFolder = "/art";

struct Catalogue {
  std::vector<std::string> names;
  std::map<std::string, web::ArtIndexEntry> entries;
};

const Catalogue& TheCatalogue() {
  static const Catalogue catalogue = [] {
    Catalogue made;
    const std::string path = std::string(kArtFolder) + "/index.txt";
    std::ifstream file(path);
    if (!file) {
      engine::Log::Write("Art: cannot read " + path + "; every sprite is the placeholder");
      return made;
    }
    std::string line, error;
    int number = 0, refused = 0;
    while (std::getline(file, line)) {
      ++number;
      auto entry = web::ParseArtIndexLine(line, &error);
      if (!entry || made.entries.count(entry->name)) {
        // One line for the first bad one; a file that is wrong all through is one fault.
        if (refused++ == 0)
          engine::Log::Write("Art: " + path + " line " + std::to_string(number) + " is refused: " +
                             (entry ? "the name is listed twice" : error));
        continue;
      }
      made.names.push_back(entry->name);
      made.entries.emplace(entry->name, std::move(*entry));
    }
    return made;
  }();
  return catalogue;
}

std::map<std::string, engine::SpriteRef>& Cache() {
  static std::map<std::string, engine::SpriteRef> cache;
  return cache;
}

int drawn = 0;

engine::SpriteRef BuildPlaceholder() {
  // Hot pink and white checks: impossible to mistake for real art.
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->name = "placeholder";
  constexpr int kSide = 96, kCheck = 16;
  sprite->image = engine::Image(kSide, kSide);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool pink = (x / kCheck + y / kCheck) % 2 != 0;
      uint8_t* pixel = sprite->image.Pixel(x, y);
      pixel[0] = 0xff;
      pixel[1] = pink ? 0x2f : 0xff;
      pixel[2] = pink ? 0xa8 : 0xff;
      pixel[3] = 0xff;
    }
  }
  return sprite;
}

}  // namespace

engine::SpriteRef Art::Placeholder() {
  static const engine::SpriteRef placeholder = BuildPlaceholder();
  return placeholder;
}

int Art::DrawnCount() {
  return drawn;
}

std::vector<std::string> Art::Names() {
  return TheCatalogue().names;
}

// No threads in the page: the sprites asked for ahead are read from their files now, while the
// scene is built, so none is read on the frame it is first shown.
void Art::Prefetch(const std::vector<std::string>& names) {
  for (const std::string& name : names) Get(name);
}

engine::SpriteRef Art::Get(const std::string& name) {
  auto& cache = Cache();
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  const Catalogue& catalogue = TheCatalogue();
  engine::SpriteRef made = Placeholder();
  if (auto it = catalogue.entries.find(name); it == catalogue.entries.end()) {
    engine::Log::Write("Art not found: " + name);
  } else {
    const web::ArtIndexEntry& entry = it->second;
    std::string error;
    engine::Image image = web::ReadPng(std::string(kArtFolder) + "/" + entry.file, &error);
    ++drawn;
    if (image.Empty()) {
      engine::Log::Write("Art could not be drawn: " + name + " (" + entry.file + ": " + error + ")");
    } else {
      auto sprite = std::make_shared<engine::Sprite>();
      sprite->name = name;
      sprite->image = std::move(image);
      sprite->pivot = {entry.pivotX, entry.pivotY};
      sprite->pixelsPerUnit = entry.pixelsPerUnit;
      made = std::move(sprite);
    }
  }
  return cache.emplace(name, std::move(made)).first->second;
}

bool Art::WriteArtSheet(const std::string& pngPath) {
  engine::Log::Write("Art: the web build writes no art sheet (" + pngPath + "); the desktop program does");
  return false;
}

}  // namespace cafe
