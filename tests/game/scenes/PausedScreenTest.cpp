// The café's screen while the day stands still: under each pause page and under the help, nothing
// of the day's own screen (money, day and goal, clock, the Help and Pause buttons, the tutorial's
// line) is drawn round the panel, only the panel on its shade over the café; all of it comes back
// as the day resumes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/scenes/PlayedDayFixture.h"

namespace cafe::testing {
namespace {

struct PausedScreenTest : PlayedDayFixture {
  // The path of every UI element drawn now that is neither the shade nor part of `panel`.
  std::vector<std::string> DrawnBeside(const std::string& shade, const std::string& panel) const {
    const engine::GameObject* inside = Find(panel);
    std::vector<std::string> beside;
    for (engine::UiElement* element : engine::UiSystem::ElementsInDrawOrder()) {
      if (element->gameObject->name == shade) continue;
      bool ofThePanel = false;
      std::string path = element->gameObject->name;
      for (const engine::Transform* t = &element->gameObject->transform; t; t = t->Parent()) {
        if (t->gameObject == inside) ofThePanel = true;
        if (t != &element->gameObject->transform) path = t->gameObject->name + "/" + path;
      }
      if (!ofThePanel) beside.push_back(path);
    }
    return beside;
  }
  static std::vector<std::string> Drawn() {
    std::vector<std::string> names;
    for (engine::UiElement* element : engine::UiSystem::ElementsInDrawOrder())
      names.push_back(element->gameObject->name);
    return names;
  }
};

TEST_F(PausedScreenTest, ThePausePagesAndTheHelpStandAloneOverTheCafe) {
  OpenCafe(0, 1);  // the first day, with the tutorial's line at the foot of the screen
  ASSERT_TRUE(StepUntil([] { return SceneManagement::TakesTaps(); }, 5));
  StepSeconds(1);
  const std::vector<std::string> playing = Drawn();
  ASSERT_TRUE(Shown("Tutorial Hint"));

  struct Page {
    const char* name;
    std::function<void()> open;
    const char* shade;
    const char* panel;
  } pages[] = {
      {"pause", [this] { Tap("Pause Button"); }, "Pause Shade", "Pause Menu"},
      {"pause settings", [this] { Tap("Main Page/Volume"); }, "Pause Shade", "Pause Menu"},
      {"pause accessibility", [this] { Tap("Volume Page/Accessibility"); }, "Pause Shade", "Pause Menu"},
      {"help",
       [this] {
         PauseBehavior::Instance->UnpauseGame();
         Step(2);
         Tap("Help Button");
       },
       "Help", "Help Panel"},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name);
    page.open();
    Step(1);
    EXPECT_EQ(DrawnBeside(page.shade, page.panel), std::vector<std::string>{});
  }

  Tap("Help Panel/Close");
  Step(2);
  EXPECT_EQ(Drawn(), playing) << "the day's screen is back as it was";
}

}  // namespace
}  // namespace cafe::testing
