// The art made at build time: every sprite drawn once by the art code (catcafe_atlas, run by the
// build) and kept in a few files installed with the data, so the game reads its pictures instead of
// drawing them with cairo at every start. The sprites are grouped by where they are shown (a café's
// room, the title, the pause menu, the shop, the cats...), one file per group holding each sprite
// as its own zlib stream of the renderer's packed form (PackedPicture: runs of equal pixels), so
// reading one inflates a fraction of its pixels and makes no picture of them; an index (atlas.txt)
// names each sprite's group file, place in it, size, pivot and pixels per unit. A sprite's picture
// is read only when the game first draws it, so a scene pays for what it shows. The index starts with a stamp of the art
// code it was drawn by: an atlas from another build of the art is stale and refused whole, a damaged
// picture is refused alone, each with its reason (the game then draws instead).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PackedPicture.h"
#include "engine/render/Sprite.h"

namespace cafe::art {

inline constexpr const char* kAtlasIndex = "atlas.txt";

// The family a sprite's name belongs to: its first part, with the furniture (tables, chairs), the
// kitchen (counter, bell, ticket, bin), the day (sign, clock), the effects (bubbles too) and the
// waiter (with the skates) each taken together. The art sheet's rows and the atlas's files follow it.
std::string ArtFamily(const std::string& name);

// The group a sprite is kept in: "room-1", "title", "pause", "shop", "end", "cat", "kitchen"...
std::string AtlasGroup(const std::string& spriteName);

// Draws every name with `draw` and writes the atlas into `folder` (made if missing), stamped;
// false with the reason in `error`.
bool WriteAtlas(const std::filesystem::path& folder, const std::vector<std::string>& names,
                const std::function<engine::Sprite(const std::string&)>& draw, const std::string& stamp,
                std::string* error);

class Atlas {
 public:
  // The atlas in `folder`; nothing, with the reason in `error`, when it is missing, damaged or
  // drawn by other art than `stamp` names.
  static std::optional<Atlas> Open(const std::filesystem::path& folder, const std::string& stamp,
                                   std::string* error);

  bool Has(const std::string& name) const { return entries_.count(name) > 0; }
  const std::vector<std::string>& Names() const { return names_; }  // every sprite, in the index's order
  // The sprite as drawn at build time (named); nothing, with the reason, when its picture is damaged.
  std::optional<engine::Sprite> Read(const std::string& name, std::string* error) const;
  // The sprite's size, pivot and pixels per unit only, from the index (nothing else is read: its
  // picture comes from Packed or Read when needed); nothing for a name the atlas does not hold.
  std::optional<engine::Sprite> Sized(const std::string& name) const;
  // The picture packed in the SDL pixel format `format`; empty, with the reason, when damaged.
  engine::PackedPicture Packed(const std::string& name, uint32_t format, std::string* error) const;

 private:
  struct Entry {
    std::string file;
    size_t offset = 0, bytes = 0;  // the compressed runs' place in the file
    size_t runs = 0;               // words once inflated: a count and a pixel for each run
    int width = 0, height = 0;
    float pivotX = 0.5f, pivotY = 0.5f, pixelsPerUnit = 16;
  };
  std::optional<std::vector<uint8_t>> Bytes(const std::string& name, std::string* error) const;
  std::filesystem::path folder_;
  std::map<std::string, Entry> entries_;
  std::vector<std::string> names_;
};

}  // namespace cafe::art
