// The art atlas: the build's atlas holds every sprite exactly as the art code draws it now, in the
// catalogue's order, packed as the renderer packs it, its size known without reading it, and an
// atlas that is missing, stale or damaged is refused with its reason (the game then draws), never
// read wrong.
#include <SDL.h>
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

TEST(Atlas, KeepsEachSpritePackedAndGivesItsSizeWithoutReadingIt) {
  engine::testing::TempDir dir;
  std::string why;
  ASSERT_TRUE(art::WriteAtlas(dir.Path(), {"ui/title/0", "ui/title/1"},
                              [](const std::string& name) { return Square(name, name == "ui/title/0"); }, "s1",
                              &why))
      << why;
  const std::optional<Atlas> atlas = Atlas::Open(dir.Path(), "s1", &why);
  ASSERT_TRUE(atlas) << why;
  for (const char* name : {"ui/title/0", "ui/title/1"}) {
    const bool opaque = std::string(name) == "ui/title/0";
    const engine::Sprite want = Square(name, opaque);
    const std::optional<engine::Sprite> read = atlas->Read(name, &why);
    ASSERT_TRUE(read) << why;
    ExpectSame(*read, want);
    // Packed in the window's format, as the renderer would pack the picture itself.
    const engine::PackedPicture packed = atlas->Packed(name, SDL_PIXELFORMAT_ARGB8888, &why);
    EXPECT_EQ(packed.Unpack(), engine::PackedPicture::Pack(want.image, SDL_PIXELFORMAT_ARGB8888).Unpack()) << name;
    EXPECT_EQ(packed.Opaque(), opaque) << name;
  }
  EXPECT_FALSE(atlas->Has("cat/0/standard"));
  EXPECT_FALSE(atlas->Sized("cat/0/standard"));

  // Both in the title's file; the size, pivot and pixels per unit come from the index alone.
  std::filesystem::remove(dir / "title.runs");
  const std::optional<engine::Sprite> sized = atlas->Sized("ui/title/1");
  ASSERT_TRUE(sized);
  EXPECT_EQ(sized->image.width, 5);
  EXPECT_EQ(sized->image.height, 3);
  EXPECT_FALSE(sized->image.HasPixels());
  EXPECT_EQ(sized->pivot.x, 0.25f);
  EXPECT_EQ(sized->pixelsPerUnit, 12.5f);
  EXPECT_TRUE(atlas->Packed("ui/title/1", SDL_PIXELFORMAT_ARGB8888, &why).Empty());
  EXPECT_NE(why.find("title.runs is missing"), std::string::npos) << why;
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
    const auto size = std::filesystem::file_size(dir / "kitchen.runs");
    std::fstream file(dir / "kitchen.runs", std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(static_cast<std::streamoff>(size) / 2);
    file.write("garbage!", 8);  // inside the compressed runs: zlib's checksum fails
  }
  EXPECT_FALSE(atlas->Read("bell", &why));
  EXPECT_NE(why.find("kitchen.runs: the picture of bell is damaged"), std::string::npos) << why;
  std::filesystem::resize_file(dir / "kitchen.runs", 4);
  EXPECT_FALSE(atlas->Read("bell", &why));
  EXPECT_NE(why.find("cut short"), std::string::npos) << why;

  // The index's lines: a good one, then one leaving the folder, and sizes that cannot be.
  std::ifstream index(dir / "atlas.txt");
  std::string header, line;
  std::getline(index, header);
  std::getline(index, line);
  for (const std::string& bad : std::vector<std::string>{"bell\t../secret" + line.substr(line.find('\t', line.find('\t') + 1)),
                                "bell\tkitchen.runs\t0\t10\t4\t0\t3\t0.5\t0.5\t20",
                                "bell\tkitchen.runs\t0\t10\t40\t5\t3\t0.5\t0.5\t20",
                                "bell\tkitchen.runs\t0\t10\t4\t5\t3\t0.5\t0.5"}) {
    engine::testing::WriteFile(dir / "atlas.txt", header + "\n" + line + "\n" + bad + "\n");
    EXPECT_FALSE(Atlas::Open(dir.Path(), "old", &why)) << bad;
    EXPECT_NE(why.find("damaged at line 3"), std::string::npos) << why;
  }
  engine::testing::WriteFile(dir / "atlas.txt", header + "\n" + line + "\n");
  EXPECT_TRUE(Atlas::Open(dir.Path(), "old", &why)) << why;
  // The same sprite named twice.
  engine::testing::WriteFile(dir / "atlas.txt", header + "\n" + line + "\n" + line + "\n");
  EXPECT_FALSE(Atlas::Open(dir.Path(), "old", &why));
  EXPECT_NE(why.find("names bell twice, at line 3"), std::string::npos) << why;
}

}  // namespace
}  // namespace cafe
