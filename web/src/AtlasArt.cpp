// The web build's side of game/art/Art.h: the same catalogue of sprites, read from the art atlas
// the desktop's build draws (game/art/ArtAtlas.h, the same files and the same reader; tools/web.sh
// puts it in the page's data at /art) instead of drawn with cairo and the emoji font, which the
// browser does not have. The atlas is opened on the first request; each sprite's picture is read
// when it is first asked for and kept, as the desktop does. An atlas that cannot be used, or a
// damaged picture, gets the placeholder and one log line, never a crash.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/art/Art.h"
#include "game/art/ArtAtlas.h"
#include "game/art/ArtStamp.h"

namespace cafe {
namespace {

constexpr const char* kArtFolder = "/art";

const std::optional<art::Atlas>& TheAtlas() {
  static const std::optional<art::Atlas> atlas = [] {
    std::string why;
    std::optional<art::Atlas> opened = art::Atlas::Open(kArtFolder, kArtStamp, &why);
    if (!opened) engine::Log::Write("Art: " + why + "; every sprite is the placeholder");
    return opened;
  }();
  return atlas;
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
  const auto& atlas = TheAtlas();
  return atlas ? atlas->Names() : std::vector<std::string>();
}

// No threads in the page: the sprites asked for ahead are read now, while the scene is built, so
// none is read on the frame it is first shown.
void Art::Prefetch(const std::vector<std::string>& names) {
  for (const std::string& name : names) Get(name);
}

engine::SpriteRef Art::Get(const std::string& name) {
  auto& cache = Cache();
  if (auto found = cache.find(name); found != cache.end()) return found->second;
  engine::SpriteRef made = Placeholder();
  const auto& atlas = TheAtlas();  // (one that cannot be used was said when it was opened)
  if (atlas && !atlas->Has(name)) {
    engine::Log::Write("Art not found: " + name);
  } else if (atlas) {
    std::string why;
    std::optional<engine::Sprite> read = atlas->Read(name, &why);
    ++drawn;
    if (read) {
      made = std::make_shared<engine::Sprite>(std::move(*read));
    } else {
      engine::Log::Write("Art: the atlas picture of " + name + " is refused (" + why + ")");
    }
  }
  return cache.emplace(name, std::move(made)).first->second;
}

bool Art::WriteArtSheet(const std::string& pngPath) {
  engine::Log::Write("Art: the web build writes no art sheet (" + pngPath + "); the desktop program does");
  return false;
}

}  // namespace cafe
