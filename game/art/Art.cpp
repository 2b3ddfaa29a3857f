#include "game/art/Art.h"

#include <atomic>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "game/art/ArtKit.h"

namespace cafe {

namespace {

using art::ArtTable;

// The names and builders, joined once on first use. Making the table only stores functions;
// nothing is drawn until a sprite is asked for.
struct Catalogue {
  std::vector<std::string> names;
  std::unordered_map<std::string, std::function<engine::Sprite()>> builders;

  Catalogue() {
    for (auto group : {art::CustomerArt, art::WaiterArt, art::DishArt, art::KitchenArt, art::FurnitureArt,
                       art::RoomArt, art::EffectArt, art::UiArt}) {
      for (art::ArtEntry& entry : group()) {
        if (builders.count(entry.name)) {
          engine::Log::Write("Art name listed twice: " + entry.name);
          continue;
        }
        names.push_back(entry.name);
        builders.emplace(entry.name, std::move(entry.build));
      }
    }
  }
};

const Catalogue& TheCatalogue() {
  static const Catalogue catalogue;
  return catalogue;
}

struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, engine::SpriteRef> sprites;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

std::atomic<int> drawn{0};  // builders run so far

engine::SpriteRef BuildPlaceholder() {
  // Hot pink and white checks with a "?": impossible to mistake for real art.
  engine::Canvas canvas = art::UnitCanvas(6, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      cairo_rectangle(canvas.Cr(), x, y, 1, 1);
      canvas.Fill((x + y) % 2 ? engine::Color::Hex(0xff2fa8) : engine::Color::Hex(0xffffff));
    }
  art::Caption(canvas, "?", 3, 3, 4, engine::Color::Hex(0x202020));
  auto sprite = std::make_shared<engine::Sprite>(art::MakeSprite(canvas, {0.5f, 0.5f}));
  sprite->name = "placeholder";
  return sprite;
}

}  // namespace

engine::SpriteRef Art::Placeholder() {
  static const engine::SpriteRef placeholder = BuildPlaceholder();
  return placeholder;
}

int Art::DrawnCount() {
  return drawn.load();
}

std::vector<std::string> Art::Names() {
  return TheCatalogue().names;
}

engine::SpriteRef Art::Get(const std::string& name) {
  Cache& cache = TheCache();
  {
    std::lock_guard<std::mutex> lock(cache.mutex);
    if (auto it = cache.sprites.find(name); it != cache.sprites.end()) return it->second;
  }
  // Drawn outside the lock so one slow sprite does not hold up others; if two threads race for
  // the same name, the first one stored wins and both get it.
  engine::SpriteRef made;
  const Catalogue& catalogue = TheCatalogue();
  if (auto it = catalogue.builders.find(name); it != catalogue.builders.end()) {
    auto sprite = std::make_shared<engine::Sprite>(it->second());
    ++drawn;
    sprite->name = name;
    if (sprite->image.Empty()) {
      engine::Log::Write("Art could not be drawn: " + name);
      made = Placeholder();
    } else {
      made = std::move(sprite);
    }
  } else {
    made = Placeholder();
  }
  std::lock_guard<std::mutex> lock(cache.mutex);
  auto [it, inserted] = cache.sprites.emplace(name, made);
  if (inserted && made == Placeholder() && !catalogue.builders.count(name))
    engine::Log::Write("Art not found: " + name);
  return it->second;
}

}  // namespace cafe
