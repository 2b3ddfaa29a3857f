/*
 * Builds the pause menu's objects under the given canvas and ties their buttons to a single
 * PauseBehavior. The builder creates and fills everything once; after that the buttons call the
 * controller through weak references, and the controller holds references to the shade and the
 * panel. The three pages are children of the panel, and only the main page is left active. The
 * button and volume row helpers work on any parent object, so they do not depend on the pause
 * controller.
 */
#include "game/scenes/PauseMenuBuilder.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/art/Art.h"
#include "game/menus/PauseBehavior.h"
#include "game/menus/Settings.h"
#include "game/presentation/Button.h"
#include "game/scenes/AccessibilityPage.h"

namespace cafe {
namespace {

using engine::Color;

constexpr float kPanelWidth = 720, kPanelHeight = 596;  // the pause art's shape
constexpr float kBandHeight = 92;                       // its coloured band along the top
// The four buttons of the main page share the cream below the band, clear of the row of paws
// along the bottom; so do the settings page's two, `kLowButtons` up from the panel's bottom.
constexpr float kMenuButtonWidth = 380, kMenuGap = 10, kMenuTop = 16, kLowButtons = 96;
// The numbers given to OpenPageButton. They match the order in which BuildPauseMenu creates the
// pages under the panel, so keep the two in step.
constexpr int kMainPage = 0, kVolumePage = 1, kAccessibilityPage = 2;

// The page's name in the panel's band.
void MakeBandTitle(engine::GameObject& page, const std::string& title) {
  // 80 high and 6 below the top edge, which leaves 6 pixels of the 92 pixel band above and below
  // the title.
  MakeText(page, "Heading", title, 46, MenuLook::kCream,
           UiPlace::At({0.5f, 1}, {0, -6}, {kPanelWidth - 80, kBandHeight - 12}));
}

// One of the main page's buttons, `row` 0 at the top.
void MakePauseButton(engine::GameObject& page, int row, const std::string& name, const std::string& caption,
                     std::function<void()> onClick) {
  // Distance from the panel's top edge to the button's, negated below because y points up. Row 0
  // starts at 92 + 16 = 108 and each row adds 98, so row 3 spans 402 to 490 and leaves 106 of the
  // panel's 596 for the paws.
  const float top = kBandHeight + kMenuTop + row * (MenuLook::kButtonHeight + kMenuGap);
  MakeMenuButton(page, name, caption,
                 UiPlace::At({0.5f, 1}, {0, -top}, {kMenuButtonWidth, MenuLook::kButtonHeight}),
                 std::move(onClick));
}

// A button's press reaches the pause controller only while it lives.
std::function<void()> On(engine::Ref<PauseBehavior> pause, void (PauseBehavior::*call)()) {
  // Copies the reference and the method pointer into the listener, so it does not depend on this
  // call's locals. It fits methods without arguments only.
  return [pause, call] {
    if (PauseBehavior* behaviour = pause.Get()) (behaviour->*call)();
  };
}

}  // namespace

engine::Button* MakeMenuButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, const UiPlace& place,
                               std::function<void()> onClick, float fontSize, const std::string& art) {
  engine::Button* button = MakeButton(parent, name, {.art = art, .caption = caption, .fontSize = fontSize},
                                      place, std::move(onClick));
  // The café's own Button sits beside the engine's on the same object. MakeButton does not add it,
  // so menu buttons should be made here to get the click.
  button->gameObject->AddComponent<cafe::Button>();
  return button;
}

Settings* BuildVolumeRows(engine::GameObject& page, float top) {
  // Made before the rows because they refer to its fields. It is a child of the page, and the
  // rows' widgets are its siblings, not its children.
  auto* settings = engine::CreateGameObject("Volume Settings", &page.transform)->AddComponent<Settings>();
  // The slider and value members are references into `settings`, so assigning to them in the loop
  // fills the component itself.
  struct Row {
    const char* name;
    engine::Ref<engine::Slider>& slider;
    engine::Ref<engine::UiText>& value;
  } rows[] = {{"Music", settings->musicSlider, settings->musicValueText},
              {"Effects", settings->sfxSlider, settings->sfxValueText}};
  constexpr float kRowHeight = 110;
  for (int i = 0; i < 2; ++i) {
    // The row's centre line. With top 132, as the pause menu passes, the rows centre on -187 and
    // -297.
    const float y = -top - i * kRowHeight - kRowHeight / 2;
    // Pivoted on its left edge, the label covers x -320 to -130. The slider follows from -130 to
    // 170 and the value from 220 to 320, so a row is 640 wide around the page's middle.
    engine::UiText* label =
        MakeText(page, std::string(rows[i].name) + " Label", rows[i].name, 38, MenuLook::kInk,
                 {.anchor = {0.5f, 1}, .pivot = {0, 0.5f}, .position = {-320, y}, .size = {190, 60}});
    label->anchor = engine::TextAnchor::MIDDLE_LEFT;
    label->alignment = engine::TextAlignment::LEFT;
    engine::Slider* slider = MakeSlider(page, std::string(rows[i].name) + " Slider",
                                        UiPlace::At({0.5f, 1}, {20, y}, {300, 32}), 0);
    // UiPlace::At also put the pivot on the top edge. Moving it to the centre lines the slider up
    // with the two texts, whose pivots are at half height.
    slider->pivot = {0.5f, 0.5f};
    // 88 / 32 = 2.75 times the slider's own height.
    slider->knobSize = MenuLook::kButtonHeight / 32;  // the knob as tall as a button, for a thumb
    rows[i].slider = slider;
    engine::UiText* value =
        MakeText(page, std::string(rows[i].name) + " Value", "", 38, MenuLook::kInk,
                 {.anchor = {0.5f, 1}, .pivot = {1, 0.5f}, .position = {320, y}, .size = {100, 60}});
    value->anchor = engine::TextAnchor::MIDDLE_RIGHT;
    value->alignment = engine::TextAlignment::RIGHT;
    rows[i].value = value;
  }
  return settings;
}

PauseBehavior* BuildPauseMenu(engine::UiCanvas& canvas) {
  engine::GameObject& root = *canvas.gameObject;
  // On an object of its own outside the canvas, so switching off the shade or the panel leaves the
  // controller active.
  auto* pause = engine::CreateGameObject("Pause Menu Controller")->AddComponent<PauseBehavior>();
  engine::Ref<PauseBehavior> ref(pause);

  // Created before the shade, which therefore covers this button while it is shown.
  MakeMenuButton(root, "Pause Button", "Pause",
                 UiPlace::At({1, 0}, {-18, 18}, {170, MenuLook::kButtonHeight}),
                 On(ref, &PauseBehavior::PauseGame), 34, "ui/button/small");

  engine::UiImage* shade = MakeImage(root, "Pause Shade", "", UiPlace::Fill());
  shade->color = Color::Hex(0x1e1410, 0.55f);
  shade->gameObject->SetActive(false);
  pause->pauseShade = shade->gameObject;

  // Comes after the shade so that it lies on top of it.
  engine::UiImage* panel = MakeImage(root, "Pause Menu", "ui/pause/0",
                                     UiPlace::At({0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}));
  pause->pauseMenu = panel->gameObject;
  pause->pauseBackgrounds = {Art::Get("ui/pause/0"), Art::Get("ui/pause/1")};

  engine::GameObject& main = *engine::CreateGameObject("Main Page", &panel->gameObject->transform);
  MakeBandTitle(main, "Paused");
  MakePauseButton(main, 0, "Resume", "Resume", On(ref, &PauseBehavior::UnpauseGame));
  MakePauseButton(main, 1, "Restart", "Restart Day", On(ref, &PauseBehavior::RestartGame));
  // OpenPageButton takes a page number, which On cannot pass, so the page buttons carry their own
  // lambda with the same check that the controller still lives.
  MakePauseButton(main, 2, "Volume", "Settings", [ref] {
    if (PauseBehavior* behaviour = ref.Get()) behaviour->OpenPageButton(kVolumePage);
  });
  MakePauseButton(main, 3, "Main Menu", "Main Menu", On(ref, &PauseBehavior::ReturnToMainMenu));

  engine::GameObject& volume = *engine::CreateGameObject("Volume Page", &panel->gameObject->transform);
  MakeBandTitle(volume, "Settings");
  // The rows start 40 below the band. The returned Settings is not needed here, as the component
  // lives on the page.
  BuildVolumeRows(volume, kBandHeight + 40);
  // Pivoted on its right edge, Back covers x -290 to -90. Accessibility, pivoted on its left,
  // covers -70 to 290, so the pair is centred with a gap of 20.
  MakeMenuButton(
      volume, "Back", "Back",
      {.anchor = {0.5f, 0}, .pivot = {1, 0}, .position = {-90, kLowButtons}, .size = {200, MenuLook::kButtonHeight}},
      [ref] {
        if (PauseBehavior* behaviour = ref.Get()) behaviour->OpenPageButton(kMainPage);
      });
  MakeMenuButton(
      volume, "Accessibility", "Accessibility",
      {.anchor = {0.5f, 0}, .pivot = {0, 0}, .position = {-70, kLowButtons}, .size = {360, MenuLook::kButtonHeight}},
      [ref] {
        if (PauseBehavior* behaviour = ref.Get()) behaviour->OpenPageButton(kAccessibilityPage);
      });
  volume.SetActive(false);

  // Wider than the pause panel: it covers it while shown.
  engine::GameObject& accessibility =
      *engine::CreateGameObject("Accessibility Page", &panel->gameObject->transform);
  // Closing this page leads back to the settings page it was opened from, not to the main page.
  BuildAccessibilityPage(accessibility, [ref] {
    if (PauseBehavior* behaviour = ref.Get()) behaviour->OpenPageButton(kVolumePage);
  });
  accessibility.SetActive(false);
  // Hidden only as a whole: the main page stays active inside it and is ready when the panel is
  // switched on.
  panel->gameObject->SetActive(false);
  return pause;
}

}  // namespace cafe
