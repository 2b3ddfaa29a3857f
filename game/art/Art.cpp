#include "game/art/Art.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <optional>
#include <thread>
#include <map>
#include <mutex>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/TextResources.h"
#include "game/art/ArtAtlas.h"
#include "game/art/ArtKit.h"
#include "game/art/ArtStamp.h"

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

std::atomic<int> drawn{0};  // sprites made so far, drawn or read from the atlas

// The sprite drawn by the art code now; nothing for an unknown name.
std::shared_ptr<engine::Sprite> Drawn(const std::string& name) {
  const Catalogue& catalogue = TheCatalogue();
  const auto it = catalogue.builders.find(name);
  if (it == catalogue.builders.end()) return nullptr;
  auto sprite = std::make_shared<engine::Sprite>(it->second());
  sprite->name = name;
  return sprite;
}

// Where the atlas is: beside the installed data, else the build's own (CATCAFE_ATLAS_DIR).
std::filesystem::path AtlasFolder() {
  const std::filesystem::path installed = engine::InstalledAssetDirectory(engine::ProgramDirectory());
  return installed.empty() ? std::filesystem::path(CATCAFE_ATLAS_DIR) : installed / "art";
}

// The atlas, opened on the first request; when it cannot be used the sprites are drawn, and the
// reason is said once.
const std::optional<art::Atlas>& TheAtlas() {
  static const std::optional<art::Atlas> atlas = [] {
    std::string why;
    std::optional<art::Atlas> opened = art::Atlas::Open(AtlasFolder(), kArtStamp, &why);
    if (!opened) engine::Log::Write("Art: " + why + "; drawing the sprites instead");
    return opened;
  }();
  return atlas;
}

// The sprite from the atlas when it holds a sound one, else drawn; nothing for an unknown name.
std::shared_ptr<engine::Sprite> Make(const std::string& name) {
  const auto& atlas = TheAtlas();
  if (!atlas || !atlas->Has(name)) return Drawn(name);
  // The pictures are read when first drawn, so a scene's hidden pages, the pause menu's, cost
  // nothing until shown; a damaged one is refused then, with its reason, and drawn instead.
  auto sprite = std::make_shared<engine::Sprite>(std::move(*atlas->Sized(name)));
  auto refused = [name](const std::string& why) {
    engine::Log::Write("Art: the atlas picture of " + name + " is refused (" + why + "); drawing it instead");
    const std::shared_ptr<engine::Sprite> drawn = Drawn(name);
    return drawn ? std::move(drawn->image) : engine::Image();
  };
  sprite->loadPacked = [&atlas = *atlas, name, refused](uint32_t format) {
    std::string why;
    engine::PackedPicture packed = atlas.Packed(name, format, &why);
    return packed.Empty() ? engine::PackedPicture::Pack(refused(why), format) : packed;
  };
  sprite->loadPixels = [&atlas = *atlas, name, refused] {
    std::string why;
    std::optional<engine::Sprite> read = atlas.Read(name, &why);
    return read ? std::move(read->image) : refused(why);
  };
  return sprite;
}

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

// Makes sprites on a thread of its own ahead of their first use, one at a time, in the order asked.
class Prefetcher {
 public:
  ~Prefetcher() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
  }
  void Add(const std::vector<std::string>& names) {
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.end(), names.begin(), names.end());
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    wake_.notify_one();
  }

 private:
  void Run() {
    for (;;) {
      std::string name;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        name = std::move(queue_.front());
        queue_.pop_front();
      }
      Art::Get(name);
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::string> queue_;
  bool stop_ = false;
  std::thread thread_;
};

Prefetcher& ThePrefetcher() {
  // What the thread uses is made first, so it outlives the thread at the program's end.
  TheCatalogue();
  TheCache();
  TheAtlas();
  (void)engine::Log::Lines();
  static Prefetcher prefetcher;
  return prefetcher;
}

}  // namespace

void Art::Prefetch(const std::vector<std::string>& names) {
  ThePrefetcher().Add(names);
}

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

engine::SpriteRef Art::Draw(const std::string& name) {
  return Drawn(name);
}

bool Art::WriteAtlas(const std::string& folder, std::string* error) {
  return art::WriteAtlas(
      folder, Names(),
      [](const std::string& name) { return std::move(*Drawn(name)); },
      kArtStamp, error);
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
  if (std::shared_ptr<engine::Sprite> sprite = Make(name)) {
    ++drawn;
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
