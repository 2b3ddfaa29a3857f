// The character choice: stepping round both ends without modulo, the preview following the
// choice (on a screen image or a world sprite), the stored choice read back (out of range reads
// as character 0) and stored again.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/menus/PlayerSelect.h"
#include "tests/game/menus/MenuFixture.h"

namespace cafe {
namespace {

struct PlayerSelectTest : testing::MenuFixture {
  engine::Ref<PlayerSelect> select;
  engine::Ref<engine::UiImage> preview;

  void Build() {
    InScene([&] {
      engine::GameObject* picture = engine::CreateGameObject("Preview");
      preview = picture->AddComponent<engine::UiImage>();
      auto* chooser = engine::CreateGameObject("PlayerSelect")->AddComponent<PlayerSelect>();
      chooser->playerCharacter = picture;
      for (int i = 0; i < 6; ++i) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = "waiter " + std::to_string(i);
        chooser->characterOptions.push_back(sprite);
      }
      select = chooser;
    });
    driver->Step();
  }
  std::string Shown() const { return preview->sprite ? preview->sprite->name : "none"; }
};

TEST_F(PlayerSelectTest, SteppingWrapsRoundBothEndsWithoutModulo) {
  Build();
  struct Case {
    int from, step, to;
  } cases[] = {{0, -1, 5}, {5, 1, 0},  {2, 1, 3},
               {3, -1, 2}, {0, -3, 5},  // any result below 0 is the last character, not 3
               {4, 3, 0},               // any result past the last is character 0, not 1
               {1, -2, 5}, {5, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from << " + " << c.step);
    select->characterNum = c.from;
    select->ChangeCharacter(c.step);
    EXPECT_EQ(select->characterNum, c.to);
    EXPECT_EQ(Shown(), "waiter " + std::to_string(c.to));
  }
}

TEST_F(PlayerSelectTest, TheStoredChoiceIsShownAndStoredAgain) {
  settings->SetInt("Character0", 4);
  Build();
  EXPECT_EQ(select->characterNum, 4);
  EXPECT_EQ(Shown(), "waiter 4");
  select->ChangeCharacter(1);
  select->SaveCharacter();
  EXPECT_EQ(settings->GetInt("Character0"), 5);
  EXPECT_EQ(analytics->Events().size(), 1u);
}

// A hand-edited settings file: a character outside the list shows character 0, says so once and
// writes nothing back.
TEST_F(PlayerSelectTest, AStoredCharacterOutOfRangeShowsTheFirst) {
  for (int stored : {6, -2}) {
    SCOPED_TRACE(stored);
    engine::SceneManager::LoadNow(0);
    settings->SetInt("Character0", stored);
    engine::Log::Clear();
    Build();
    EXPECT_EQ(select->characterNum, 0);
    EXPECT_EQ(Shown(), "waiter 0");
    EXPECT_TRUE(engine::Log::Contains("Stored character " + std::to_string(stored) +
                                      " is out of range 0-5; using 0"));
    EXPECT_EQ(settings->GetInt("Character0"), stored);
  }
}

TEST_F(PlayerSelectTest, AWorldSpritePreviewFollowsTooAndNoPicturesChangeNothing) {
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<PlayerSelect> empty;
  InScene([&] {
    engine::GameObject* picture = engine::CreateGameObject("Preview");
    renderer = picture->AddComponent<engine::SpriteRenderer>();
    auto* chooser = engine::CreateGameObject("PlayerSelect")->AddComponent<PlayerSelect>();
    chooser->playerCharacter = picture;
    chooser->characterOptions = {std::make_shared<engine::Sprite>(), std::make_shared<engine::Sprite>()};
    select = chooser;
    empty = engine::CreateGameObject("Empty")->AddComponent<PlayerSelect>();
  });
  driver->Step();
  select->ChangeCharacter(-1);
  EXPECT_EQ(renderer->sprite, select->characterOptions[1]);
  empty->ChangeCharacter(1);
  EXPECT_EQ(empty->characterNum, 0);
}

}  // namespace
}  // namespace cafe
