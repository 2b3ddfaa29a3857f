/*
 * Builds a how-to-play page for the day's HUD: a button that opens it, and a separate canvas,
 * hidden at first, with the instructions and a Close button. Both buttons call the LevelManager,
 * which is handed the canvas as its toolTips. The pause hook reads that same field to tell whether
 * the page is showing, and closes it through the same call as the Close button.
 */
#include "game/scenes/HelpOverlay.h"

#include <array>
#include <functional>

#include "engine/render/Color.h"
#include "game/day/LevelManager.h"
#include "game/menus/PauseBehavior.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

constexpr float kPanelWidth = 720, kPanelHeight = 596;  // the pause art's shape
constexpr float kBandHeight = 92;                       // its coloured band along the top
constexpr float kLineHeight = 58;

constexpr std::array<const char*, 5> kLines = {
    "Tap a free table to seat the next cat",
    "Tap a waving cat to take its order",
    "Tap the ready dish, then its cat",
    "Tap the money a cat leaves behind",
    "Serve cats before their patience ends",
};

// A press reaches the level manager only while it lives.
std::function<void()> On(engine::Ref<LevelManager> day, void (LevelManager::*call)()) {
  return [day, call] {
    if (LevelManager* manager = day.Get()) (manager->*call)();
  };
}

}  // namespace

void BuildHelp(engine::UiCanvas& hud, LevelManager& day) {
  engine::Ref<LevelManager> ref(&day);
  MakeMenuButton(*hud.gameObject, "Help Button", "Help",
                 UiPlace::At({0.5f, 1}, {128, -20}, {130, MenuLook::kButtonHeight}),
                 On(ref, &LevelManager::OpenToolTip), 32, "ui/button/small");

  engine::UiCanvas* overlay = MakeCanvas("Tool Tips", 6);
  engine::UiImage* shade = MakeImage(*overlay->gameObject, "Help", "", UiPlace::Fill());
  shade->color = engine::Color::Hex(0x1e1410, 0.55f);
  engine::UiImage* panel = MakeImage(*shade->gameObject, "Help Panel", "ui/pause/0",
                                     UiPlace::At({0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}));
  // 80 units high and 6 down from the top, so 6 of the band's 92 stay free above and below it.
  MakeText(*panel->gameObject, "Heading", "How to play", 46, MenuLook::kCream,
           UiPlace::At({0.5f, 1}, {0, -6}, {kPanelWidth - 80, kBandHeight - 12}));
  for (size_t i = 0; i < kLines.size(); ++i) {
    // Rows start 16 below the band: the first at 92 + 16 = 108, the fifth at 340, ending at 398 of
    // the panel's 596.
    const float top = kBandHeight + 16 + static_cast<float>(i) * kLineHeight;
    MakeText(*panel->gameObject, "Line", kLines[i], 28, MenuLook::kInk,
             UiPlace::At({0.5f, 1}, {0, -top}, {kPanelWidth - 40, kLineHeight}));
  }
  MakeMenuButton(*panel->gameObject, "Close", "Close",
                 UiPlace::At({0.5f, 0}, {0, 96}, {240, MenuLook::kButtonHeight}),
                 On(ref, &LevelManager::CloseToolTip));
  day.toolTips = overlay;
  overlay->gameObject->SetActive(false);
}

void LetPauseCloseHelp(PauseBehavior& pause, LevelManager& day) {
  pause.closePageInFront = [ref = engine::Ref<LevelManager>(&day)] {
    LevelManager* manager = ref.Get();
    engine::UiCanvas* overlay = manager ? manager->toolTips.Get() : nullptr;
    // False tells the caller that no page was closed: the manager or its canvas is gone, or the
    // page is already hidden.
    if (!overlay || !overlay->gameObject->ActiveSelf()) return false;
    manager->CloseToolTip();
    return true;
  };
}

}  // namespace cafe
