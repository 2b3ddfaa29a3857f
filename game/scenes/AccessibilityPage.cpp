#include "game/scenes/AccessibilityPage.h"

#include <string>

#include "game/menus/AssistToggle.h"
#include "game/saves/Accessibility.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

// Reference pixels: the panel fills most of the screen, and everything stays inside its inner
// border. The top row holds the way back (left) and the heading; the five rows hang below it,
// each a toggle with its explanation (two lines) beside it.
constexpr float kPanelWidth = 1220, kPanelHeight = 700;
constexpr float kTopRow = 50, kFirstRow = 148, kRowPitch = 98;  // down from the panel's top
constexpr float kToggleWidth = 480, kToggleX = -540;            // from the panel's middle
constexpr float kExplanationX = -20, kExplanationWidth = 560;

}  // namespace

void BuildAccessibilityPage(engine::GameObject& page, std::function<void()> onBack) {
  engine::GameObject& panel =
      *MakeImage(page, "Panel", "ui/panel", UiPlace::At({0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}))
           ->gameObject;
  MakeText(panel, "Heading", "Accessibility", 46, MenuLook::kInk,
           UiPlace::At({0.5f, 1}, {0, -kTopRow}, {600, MenuLook::kButtonHeight}));
  MakeMenuButton(panel, "Back", "Back",
                 {.anchor = {0.5f, 1},
                  .pivot = {0, 1},
                  .position = {kToggleX, -kTopRow},
                  .size = {220, MenuLook::kButtonHeight}},
                 std::move(onBack));
  int row = 0;
  for (const Accessibility::Entry& entry : Accessibility::Entries()) {
    const float y = -(kFirstRow + row * kRowPitch + MenuLook::kButtonHeight / 2);
    const std::string name = entry.name;
    engine::Button* button =
        MakeMenuButton(panel, name, AssistToggle::CaptionFor(entry.which, Accessibility::On(entry.which)),
                       {.anchor = {0.5f, 1},
                        .pivot = {0, 0.5f},
                        .position = {kToggleX, y},
                        .size = {kToggleWidth, MenuLook::kButtonHeight}},
                       {}, 32);
    auto* toggle = button->gameObject->AddComponent<AssistToggle>();
    toggle->which = entry.which;
    toggle->caption = CaptionOf(*button);
    engine::UiText* explanation =
        MakeText(panel, name + " Explanation", entry.explanation, 30, MenuLook::kInk,
                 {.anchor = {0.5f, 1},
                  .pivot = {0, 0.5f},
                  .position = {kExplanationX, y},
                  .size = {kExplanationWidth, MenuLook::kButtonHeight}});
    explanation->anchor = engine::TextAnchor::MIDDLE_LEFT;
    explanation->alignment = engine::TextAlignment::LEFT;
    ++row;
  }
}

}  // namespace cafe
