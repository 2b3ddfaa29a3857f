#include "game/scenes/AccessibilityPage.h"

#include <string>

#include "game/menus/AssistToggle.h"
#include "game/saves/Accessibility.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

// Reference pixels: the panel fills most of the screen; rows hang from below its heading.
constexpr float kPanelWidth = 1220, kPanelHeight = 700;
constexpr float kFirstRow = 102, kRowPitch = 94;
constexpr float kToggleWidth = 500, kToggleX = -560;  // from the panel's middle
constexpr float kExplanationX = -30, kExplanationWidth = 570;

}  // namespace

void BuildAccessibilityPage(engine::GameObject& page, std::function<void()> onBack) {
  engine::GameObject& panel =
      *MakeImage(page, "Panel", "ui/panel", UiPlace::At({0.5f, 0.5f}, {0, 0}, {kPanelWidth, kPanelHeight}))
           ->gameObject;
  MakeText(panel, "Heading", "Accessibility", 46, MenuLook::kInk,
           UiPlace::At({0.5f, 1}, {0, -26}, {kPanelWidth - 80, 66}));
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
                  .size = {kExplanationWidth, 60}});
    explanation->anchor = engine::TextAnchor::MIDDLE_LEFT;
    explanation->alignment = engine::TextAlignment::LEFT;
    ++row;
  }
  MakeMenuButton(panel, "Back", "Back", UiPlace::At({0.5f, 0}, {0, 16}, {260, MenuLook::kButtonHeight}),
                 std::move(onBack));
}

}  // namespace cafe
