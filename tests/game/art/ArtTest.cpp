// The catalogue: every listed name draws a real sprite, each only when first asked for and only
// once, and unknown names are loud but safe. How long drawing takes is printed for information:
// a time bound would fail on a busy machine, so the checks count what is drawn instead.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>

#include "engine/core/Log.h"
#include "game/art/Art.h"

namespace {

// Measures on the steady clock, so setting the system's time cannot bend a result. The figures are
// printed and used to order the slowest sprites, but no check depends on them.
double MillisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Walks the alpha bytes alone: the first is at index 3, the next at 7, and so on through the RGBA
// data. Each comparison adds 0 or 1, and the threshold of 16 keeps nearly clear pixels out of the
// count.
int OpaquePixels(const engine::Image& image) {
  int n = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 16;
  return n;
}

// Runs first (gtest keeps file order): nothing is drawn at start-up, and the first sprite asked
// for is the only one drawn for it.
TEST(Art, TheFirstSpriteAskedForIsTheOnlyOneDrawn) {
  // DrawnCount runs on for the whole process, so the tests compare it before and after instead of
  // expecting a total. Asking for the placeholder in between must not raise it, or the difference
  // below would not be 1.
  const int before = cafe::Art::DrawnCount();
  const auto start = std::chrono::steady_clock::now();
  engine::SpriteRef cat = cafe::Art::Get("cat/0/standard");
  std::printf("first Get (cat/0/standard) from cold: %.1f ms\n", MillisecondsSince(start));
  ASSERT_NE(cat, nullptr);
  EXPECT_NE(cat, cafe::Art::Placeholder());
  EXPECT_EQ(cafe::Art::DrawnCount() - before, 1);
}

// Everything a café's opening frame shows (café 1, which no earlier test touches): each sprite
// drawn once, when asked for, and never again.
TEST(Art, ACafeScenesSpritesAreDrawnOnceEach) {
  // Every name must appear here once and must not have been asked for by an earlier test. A
  // repeated or already cached name would draw nothing and leave the count below short.
  const char* scene[] = {"room/1/floor", "room/1/wall",      "room/1/window",  "room/1/outside",
                         "counter",      "counter/slot",     "bell",           "ticket/rail",
                         "bin",          "table/1/0",        "chair/1/0",      "waiter/1/standard",
                         "skates/3",     "sign/open",        "clock/face",     "clock/hand",
                         "clock/fill",   "ui/money-counter", "ui/button/small"};
  const int before = cafe::Art::DrawnCount();
  const auto start = std::chrono::steady_clock::now();
  for (const char* name : scene) EXPECT_NE(cafe::Art::Get(name), cafe::Art::Placeholder()) << name;
  std::printf("one caf\u00e9 scene's %zu sprites: %.0f ms\n", std::size(scene), MillisecondsSince(start));
  const int drawn = cafe::Art::DrawnCount() - before;
  // Equality catches both errors: 18 draws for these 19 names would mean one was already cached,
  // and 20 that asking for one sprite drew another as well.
  EXPECT_EQ(drawn, static_cast<int>(std::size(scene))) << "each drawn once, nothing else with them";
  for (const char* name : scene) cafe::Art::Get(name);
  EXPECT_EQ(cafe::Art::DrawnCount() - before, drawn) << "the next frame draws nothing";
}

TEST(Art, EveryNameBuildsASaneSprite) {
  // Cleared first, so that the empty log expected at the end speaks only for the sprites built in
  // this test.
  engine::Log::Clear();
  const std::vector<std::string> names = cafe::Art::Names();
  ASSERT_GT(names.size(), 150u);
  // A set drops repeats, so its size matches the list's only if each name is listed once.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size())
      << "a name is listed twice";
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::pair<double, std::string>> times;
  for (const std::string& name : names) {
    const auto one = std::chrono::steady_clock::now();
    engine::SpriteRef sprite = cafe::Art::Get(name);
    // The time comes first in the pair, because pairs are ordered by their first member and the
    // sort below ranks by time.
    times.emplace_back(MillisecondsSince(one), name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_NE(sprite, cafe::Art::Placeholder()) << name;
    // The sprite must carry the very name it was asked for by.
    EXPECT_EQ(sprite->name, name);
    const engine::Vector2 size = sprite->WorldSize();
    EXPECT_GE(size.x, 0.5f) << name;
    EXPECT_GE(size.y, 0.5f) << name;
    EXPECT_LE(size.x, 200.0f) << name;
    EXPECT_LE(size.y, 120.0f) << name;
    EXPECT_GE(sprite->pixelsPerUnit, 8.0f) << name;
    EXPECT_LE(sprite->image.width, 4096) << name;
    EXPECT_LE(sprite->image.height, 4096) << name;
    EXPECT_GE(sprite->pivot.x, 0.0f) << name;
    EXPECT_LE(sprite->pivot.x, 1.0f) << name;
    EXPECT_GE(sprite->pivot.y, 0.0f) << name;
    EXPECT_LE(sprite->pivot.y, 1.0f) << name;
    // Not blank (the thinnest, the clock's 30° wedge, covers about 6%).
    engine::Image read;
    // The floor is one twenty-fifth of the area, or 4%, which leaves room below the thinnest
    // sprite. A 100 by 100 picture must have more than 400 visible pixels.
    EXPECT_GT(OpaquePixels(sprite->Pixels(read)), sprite->image.width * sprite->image.height / 25) << name;
  }
  std::printf("Names() + Get for all %zu sprites: %.0f ms; slowest:", names.size(), MillisecondsSince(start));
  // Sorting through reverse iterators leaves the largest time at the front, so the loop below
  // prints the slowest first.
  std::sort(times.rbegin(), times.rend());
  for (size_t i = 0; i < 6 && i < times.size(); ++i)
    std::printf(" %s %.0f ms,", times[i].second.c_str(), times[i].first);
  std::printf("\n");
  // gtest evaluates the streamed message only when the check fails, so front() is never called on
  // an empty log.
  EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines().front();
}

TEST(Art, NamesCoverWhatTheScenesAskFor) {
  const std::vector<std::string> names = cafe::Art::Names();
  const std::set<std::string> all(names.begin(), names.end());
  // A sample from the families of names, not the whole catalogue. A name missing here would
  // otherwise show up only as a placeholder in a scene.
  for (const char* name :
       {"cat/0/standard",  "cat/6/eating",   "cat/4/angry",    "waiter/0/standard", "waiter/3/portrait",
        "skates/8",        "dish/0/0",       "dish/2/5/small", "money/2",           "money/coin",
        "counter",         "bell",           "ticket",         "ticket/rail",       "bin",
        "table/2/2",       "chair/0/1",      "room/1/floor",   "room/2/outside",    "sign/open",
        "sign/closed",     "clock/face",     "clock/hand",     "clock/fill",        "clock/closed",
        "bubble/reading",  "bubble/ready",   "bubble/waiting", "effect/anger",      "effect/sparkle",
        "ui/button/large", "ui/slider/knob", "ui/end/lose/1",  "ui/shop/list",      "ui/tutorial-arrow"})
    EXPECT_TRUE(all.count(name)) << name;
}

TEST(Art, GetIsCached) {
  engine::SpriteRef a = cafe::Art::Get("dish/1/2");
  // Read after the first Get, so it makes no difference whether an earlier test had already drawn
  // this dish.
  const int drawn = cafe::Art::DrawnCount();
  engine::SpriteRef b = cafe::Art::Get("dish/1/2");
  // Compares addresses: both references must share one sprite, not hold equal copies.
  EXPECT_EQ(a.get(), b.get());
  for (int i = 0; i < 1000; ++i) cafe::Art::Get("dish/1/2");
  EXPECT_EQ(cafe::Art::DrawnCount(), drawn) << "a cached look-up draws nothing";
}

TEST(Art, UnknownNameLogsOnceAndGivesThePlaceholder) {
  engine::Log::Clear();
  engine::SpriteRef a = cafe::Art::Get("cat/99/standard");
  engine::SpriteRef b = cafe::Art::Get("cat/99/standard");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, cafe::Art::Placeholder());
  EXPECT_EQ(b, a);
  EXPECT_FALSE(a->image.Empty());
  EXPECT_EQ(engine::Log::Count("Art not found: cat/99/standard"), 1);
  // Two requests for the same unknown name leave one line in all, so neither the repeat nor the
  // placeholder may add another.
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
  cafe::Art::Get("");
  EXPECT_EQ(engine::Log::Count("Art not found: "), 1);
}

// The angry look is the standard look turned red: more red than green on average.
TEST(Art, AngryCatIsRedderThanStandard) {
  // Divides total red by total green over the nearly opaque pixels, so colour hidden in clear ones
  // has no say. The floor of 1 avoids dividing by zero when there is no green.
  auto redness = [](const engine::Image& im) {
    double r = 0, g = 0;
    for (size_t i = 0; i < im.rgba.size(); i += 4)
      if (im.rgba[i + 3] > 200) {
        r += im.rgba[i];
        g += im.rgba[i + 1];
      }
    return r / std::max(1.0, g);
  };
  engine::Image angry, standard;
  // The angry ratio must be over a fifth higher: if the standard cat gave 1.5, the angry one would
  // need more than 1.8.
  EXPECT_GT(redness(cafe::Art::Get("cat/0/angry")->Pixels(angry)),
            redness(cafe::Art::Get("cat/0/standard")->Pixels(standard)) * 1.2);
}

TEST(Art, WritesTheArtSheet) {
  const std::string path = ::testing::TempDir() + "art-sheet.png";
  // Removes a sheet left by an earlier run, which could otherwise pass the checks below. The
  // result is ignored because there may be no such file.
  std::remove(path.c_str());
  ASSERT_TRUE(cafe::Art::WriteArtSheet(path));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  unsigned char magic[8] = {};
  EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
  std::fclose(f);
  // Bytes 1 to 3 of a PNG's signature spell its name, which is enough to tell that a PNG was
  // written.
  EXPECT_EQ(magic[1], 'P');
  EXPECT_EQ(magic[2], 'N');
  EXPECT_EQ(magic[3], 'G');
}

TEST(Art, ArtSheetToAnUnwritablePathFailsWithOneLine) {
  engine::Log::Clear();
  EXPECT_FALSE(cafe::Art::WriteArtSheet("/nonexistent-dir/sheet.png"));
  int lines = 0;
  for (const std::string& line : engine::Log::Lines()) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test. Other lines are skipped, not counted as failures.
    if (line.rfind("Could not write PNG file: /nonexistent-dir/sheet.png", 0) != 0) continue;
    ++lines;
    EXPECT_NE(line.find("No such file or directory"), std::string::npos) << "the line says why: " << line;
  }
  EXPECT_EQ(lines, 1);
}

}  // namespace
