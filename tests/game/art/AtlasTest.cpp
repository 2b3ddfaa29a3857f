// The art atlas: the build's atlas holds every sprite exactly as the art code draws it now, in the
// catalogue's order, opaque pictures are kept without alpha, and an atlas that is missing, stale or
// damaged is refused with its reason (the game then draws), never read wrong.
#include <gtest/gtest.h>

#include <fstream>

#include "game/art/Art.h"
#include "game/art/ArtAtlas.h"
#include "game/art/ArtStamp.h"
#include "tests/engine/platform/TempDir.h"

namespace cafe {
namespace {

using art::Atlas;

// A small sprite: `opaque` all through, else with a clear corner.
engine::Sprite Square(const std::string& name, bool opaque) {
  engine::Sprite sprite;
  sprite.name = name;
  sprite.image = engine::Image(5, 3);
  for (size_t i = 0; i < sprite.image.rgba.size(); ++i) sprite.image.rgba[i] = static_cast<uint8_t>(i * 7);
  for (size_t i = 3; i < sprite.image.rgba.size(); i += 4) sprite.image.rgba[i] = 255;
  if (!opaque) sprite.image.Pixel(0, 0)[3] = 0;
  sprite.pivot = {0.25f, 1.0f / 3};
  sprite.pixelsPerUnit = 12.5f;
  return sprite;
}

void ExpectSame(const engine::Sprite& got, const engine::Sprite& want) {
  EXPECT_EQ(got.image.width, want.image.width) << want.name;
  EXPECT_EQ(got.image.height, want.image.height) << want.name;
  EXPECT_TRUE(got.image.rgba == want.image.rgba) << want.name << ": the pixels differ";
  EXPECT_EQ(got.pivot.x, want.pivot.x) << want.name;
  EXPECT_EQ(got.pivot.y, want.pivot.y) << want.name;
  EXPECT_EQ(got.pixelsPerUnit, want.pixelsPerUnit) << want.name;
}

TEST(Atlas, TheBuildsAtlasIsWhatTheArtCodeDrawsNow) {
  std::string why;
  const std::optional<Atlas> atlas = Atlas::Open(CATCAFE_ATLAS_DIR, kArtStamp, &why);
  ASSERT_TRUE(atlas) << why;
  EXPECT_EQ(atlas->Names(), Art::Names()) << "the atlas lists every sprite in the catalogue's order";
  for (const std::string& name : Art::Names()) {
    const std::optional<engine::Sprite> read = atlas->Read(name, &why);
    ASSERT_TRUE(read) << name << ": " << why;
    ExpectSame(*read, *Art::Draw(name));
  }
}

TEST(Atlas, KeepsEachSpriteAndOpaqueOnesWithoutAlpha) {
  engine::testing::TempDir dir;
  std::string why;
  ASSERT_TRUE(art::WriteAtlas(dir.Path(), {"ui/title/0", "ui/title/1"},
                              [](const std::string& name) { return Square(name, name == "ui/title/0"); }, "s1",
                              &why))
      << why;
  const std::optional<Atlas> atlas = Atlas::Open(dir.Path(), "s1", &why);
  ASSERT_TRUE(atlas) << why;
  for (const char* name : {"ui/title/0", "ui/title/1"}) {
    const std::optional<engine::Sprite> read = atlas->Read(name, &why);
    ASSERT_TRUE(read) << why;
    ExpectSame(*read, Square(name, std::string(name) == "ui/title/0"));
  }
  // Both in the title's file, one after the other; a PNG's colour type is byte 25: 2 RGB, 6 RGBA.
  std::ifstream file(dir / "title.pngs", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t second = bytes.find("\x89PNG", 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(bytes[25], 2) << "the opaque picture is stored as RGB";
  EXPECT_EQ(bytes[second + 25], 6) << "the see-through one keeps its alpha";
  EXPECT_FALSE(atlas->Has("cat/0/standard"));
}

TEST(Atlas, AMissingStaleOrDamagedAtlasIsRefusedWithItsReason) {
  engine::testing::TempDir dir;
  std::string why;
  ASSERT_TRUE(art::WriteAtlas(dir.Path(), {"bell"}, [](const std::string& name) { return Square(name, false); },
                              "old", &why));
  EXPECT_FALSE(Atlas::Open(dir / "nowhere", "old", &why));
  EXPECT_NE(why.find("no art atlas at"), std::string::npos) << why;
  EXPECT_FALSE(Atlas::Open(dir.Path(), "new", &why));
  EXPECT_NE(why.find("another build of the art"), std::string::npos) << why;

  const std::optional<Atlas> atlas = Atlas::Open(dir.Path(), "old", &why);
  ASSERT_TRUE(atlas) << why;
  {
    const auto size = std::filesystem::file_size(dir / "kitchen.pngs");
    std::fstream file(dir / "kitchen.pngs", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(size) - 20);
    file.write("garbage!", 8);  // inside the pixels, before the end marker: the checksum fails
  }
  EXPECT_FALSE(atlas->Read("bell", &why));
  EXPECT_NE(why.find("kitchen.pngs"), std::string::npos) << why;
  std::filesystem::resize_file(dir / "kitchen.pngs", 10);
  EXPECT_FALSE(atlas->Read("bell", &why));
  EXPECT_NE(why.find("cut short"), std::string::npos) << why;

  engine::testing::WriteFile(dir / "atlas.txt", "catcafe art atlas\told\nbell\t../secret\t0\t10\t0.5\t0.5\t20\n");
  EXPECT_FALSE(Atlas::Open(dir.Path(), "old", &why));
  EXPECT_NE(why.find("damaged at line 2"), std::string::npos) << why;
  engine::testing::WriteFile(dir / "atlas.txt", "catcafe art atlas\told\nbell\tkitchen.pngs\t0\t10\t0.5\t0.5\t20\n"
                                                "bell\tkitchen.pngs\t0\t10\t0.5\t0.5\t20\n");
  EXPECT_FALSE(Atlas::Open(dir.Path(), "old", &why));
  EXPECT_NE(why.find("names bell twice, at line 3"), std::string::npos) << why;
}

}  // namespace
}  // namespace cafe
