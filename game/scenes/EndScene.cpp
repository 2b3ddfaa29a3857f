// Scene 4, the end of the day: the background of the player's look and the day's result, a panel
// with the headline, the day's three stars and a line about them, the day's money (goal, earned,
// profit, savings; on a replay for stars a line that no money is booked in the savings' place),
// after a day played in relaxed mode a line that says so, and its customers, and three buttons
// along the bottom (main menu, shop, and next day or retry). After a won day or a replay "Play
// Again" stands in the panel beside the goal and the money earned, clear of the stars, the bottom
// row and the verdict in the background's corner. The EndScreen fills it all in on its first frame. Laid out on the 1280 x 720 reference screen, so at 640 x 360 every text
// stays at least 15 px high and every button 50 px tall.
#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/art/Art.h"
#include "game/audio/AudioManagerBuilder.h"
#include "game/day/EndScreen.h"
#include "game/day/RelaxedDayMark.h"
#include "game/presentation/Button.h"
#include "game/presentation/PopRig.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/ScreenFade.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/Scenes.h"

namespace cafe {

namespace {

using engine::Color;
using engine::Vector2;

const Color kInk = Color::Hex(0x5a3a28);   // the panel's text
const Color kSoft = Color::Hex(0x8a6a55);  // the figures' names

// Reference pixels, y up: the panel hangs from the top of the screen, the buttons stand on its
// bottom edge; places inside the panel are measured down from its top.
constexpr float kPanelTop = 24, kPanelWidth = 880, kPanelHeight = 540;
constexpr float kLineWidth = 790;  // a line across the panel, a little narrower than its inner border
constexpr float kButtonWidth = 300, kButtonHeight = 100, kButtonGap = 24, kButtonsBottom = 24;
constexpr float kHeadlineTop = 30, kStarsMiddle = 142, kStarSize = 52, kStarGap = 18, kStarsLineTop = 166;
constexpr float kFirstRow = 238, kRowHeight = 48, kRelaxedTop = 410, kCustomersTop = 450;
constexpr float kFigureWidth = 300, kFigureGap = 24;
// "Play Again", right of the first two figures (whose values are kept short of it), inside the
// panel's inner border.
constexpr float kAgainWidth = 240, kAgainHeight = 88, kAgainRight = 392, kAgainMargin = 14;
constexpr float kShortFigureWidth = kAgainRight - kAgainWidth - kAgainMargin - kFigureGap;

// One line of figures: its name right-aligned left of the panel's middle, its value left-aligned
// right of it.
struct Figure {
  engine::UiText* label;
  engine::UiText* value;
};

Figure MakeFigure(engine::GameObject& panel, int row, const std::string& name, const std::string& value,
                  float valueWidth = kFigureWidth) {
  const float y = -(kFirstRow + row * kRowHeight);
  engine::UiText* label = MakeText(
      panel, name + " Label", name, 38, kSoft,
      {.anchor = {0.5f, 1}, .pivot = {1, 0.5f}, .position = {-kFigureGap, y}, .size = {kFigureWidth, 54}});
  label->anchor = engine::TextAnchor::MIDDLE_RIGHT;
  label->alignment = engine::TextAlignment::RIGHT;
  engine::UiText* figure = MakeText(
      panel, name + " Text", value, 42, kInk,
      {.anchor = {0.5f, 1}, .pivot = {0, 0.5f}, .position = {kFigureGap, y}, .size = {valueWidth, 54}});
  figure->anchor = engine::TextAnchor::MIDDLE_LEFT;
  figure->alignment = engine::TextAlignment::LEFT;
  return {label, figure};
}

// One of the day's stars, `slot` -1, 0 or 1 from left to right, dim until the end screen lights
// it; it swells and settles as it lights ("Earn").
engine::UiImage* MakeStar(engine::GameObject& panel, int slot) {
  engine::UiImage* star = MakeImage(panel, "Star " + std::to_string(slot + 2), "ui/star/dim",
                                    {.anchor = {0.5f, 1},
                                     .pivot = {0.5f, 0.5f},
                                     .position = {slot * (kStarSize + kStarGap), -kStarsMiddle},
                                     .size = {kStarSize, kStarSize}},
                                    true);
  auto* animator = star->gameObject->AddComponent<engine::Animator>();
  AddRig<PopRig>(*animator, star->gameObject, RigCue::Trigger("Earn"),
                 PopRig::Settings{.grow = 0.45f, .seconds = 0.3f});
  return star;
}

// A button along the bottom, `slot` -1, 0 or 1 from left to right, with the café's click.
engine::Button* MakeBottomButton(engine::GameObject& page, int slot, const std::string& name,
                                 const std::string& caption) {
  engine::Button* button = MakeButton(page, name, {.caption = caption, .fontSize = 38},
                                      {.anchor = {0.5f, 0},
                                       .pivot = {0.5f, 0},
                                       .position = {slot * (kButtonWidth + kButtonGap), kButtonsBottom},
                                       .size = {kButtonWidth, kButtonHeight}});
  button->gameObject->AddComponent<cafe::Button>();
  return button;
}

}  // namespace

void BuildEndScene() {
  engine::World::BuildScope scope(engine::World::Current());
  MakeCamera({0, 0, -10}, 50, Color::Hex(0x2e2420));
  BuildAudioManager();

  // Named "Canvas": the scene-management component finds it by that name.
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 0);
  engine::GameObject* page = MakePage(*canvas, "End Of Day");
  auto* screen = engine::CreateGameObject("EndScreen")->AddComponent<EndScreen>();
  screen->gameObject->AddComponent<engine::Animator>();  // "WonDay"

  screen->endBackground = MakeImage(*page, "Background", "ui/end/win/0", UiPlace::Fill());
  screen->winBackgrounds = {Art::Get("ui/end/win/0"), Art::Get("ui/end/win/1")};
  screen->loseBackgrounds = {Art::Get("ui/end/lose/0"), Art::Get("ui/end/lose/1")};

  engine::GameObject& panel = *MakeImage(*page, "Panel", "ui/panel",
                                         {.anchor = {0.5f, 1},
                                          .pivot = {0.5f, 1},
                                          .position = {0, -kPanelTop},
                                          .size = {kPanelWidth, kPanelHeight}})
                                   ->gameObject;
  screen->overText =
      MakeText(panel, "Headline", "", 58, kInk, UiPlace::At({0.5f, 1}, {0, -kHeadlineTop}, {kLineWidth, 84}));
  for (int slot = -1; slot <= 1; ++slot)
    screen->starImages[static_cast<size_t>(slot + 1)] = MakeStar(panel, slot);
  screen->earnedStar = Art::Get("ui/star");
  screen->starsText =
      MakeText(panel, "Stars Text", "", 30, kSoft, UiPlace::At({0.5f, 1}, {0, -kStarsLineTop}, {kLineWidth, 40}));
  screen->expensesText = MakeFigure(panel, 0, "Goal", "", kShortFigureWidth).value;
  screen->scoreText = MakeFigure(panel, 1, "Earned", "", kShortFigureWidth).value;
  screen->profitText = MakeFigure(panel, 2, "Profit", "").value;
  // A lost day books nothing, so the savings stand as they were.
  const Figure savings = MakeFigure(panel, 3, "Savings", "no change");
  screen->totalLabel = savings.label;
  screen->totalText = savings.value;
  screen->replayText = MakeText(panel, "Replay Text", "", 34, kInk,
                                UiPlace::At({0.5f, 1}, {0, -(kFirstRow + 3 * kRowHeight - 27)}, {kLineWidth, 54}));
  screen->replayText->gameObject->SetActive(false);  // shown on a replay
  screen->customersText = MakeText(panel, "Customers Text", "", 34, kSoft,
                                   UiPlace::At({0.5f, 1}, {0, -kCustomersTop}, {kLineWidth, 50}));
  // Between the money and the customers, shown only for a day played (in part) in relaxed mode.
  MakeText(panel, "Relaxed Mark", RelaxedDayMark::kText, 30, kInk,
           UiPlace::At({0.5f, 1}, {0, -kRelaxedTop}, {kLineWidth, 40}))
      ->gameObject->AddComponent<RelaxedDayMark>();

  screen->menuButton = MakeBottomButton(*page, -1, "Menu Button", "Main Menu");
  screen->upgradeButton = MakeBottomButton(*page, 0, "Upgrade Button", "Shop");
  screen->upgradeButton->gameObject->SetActive(false);  // shown by the end screen once the day is weighed
  screen->actionButton = MakeBottomButton(*page, 1, "Action Button", "");
  screen->actionButton->focusFirst = true;  // keys start on "Next Day" / "Restart Day"
  screen->playAgainButton = MakeButton(panel, "Play Again Button", {.caption = "Play Again", .fontSize = 34},
                                       {.anchor = {0.5f, 1},
                                        .pivot = {1, 0.5f},
                                        .position = {kAgainRight, -(kFirstRow + kRowHeight / 2)},
                                        .size = {kAgainWidth, kAgainHeight}});
  screen->playAgainButton->gameObject->AddComponent<cafe::Button>();
  screen->playAgainButton->gameObject->SetActive(false);  // shown by the end screen after a won day
  engine::Ref<EndScreen> screenRef(screen);
  screen->menuButton->onClick.AddListener([screenRef] {
    if (EndScreen* end = screenRef.Get()) end->ReturnToMainMenu();
  });

  auto* scenes = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
  AttachScreenFades(*scenes, true);
}

}  // namespace cafe
