// The café's pause menu, built into the café scene's canvas: a pause button in the bottom right
// corner, a shade over the café while paused (it also keeps taps off the café), and the pause
// panel with its three pages (resume, restart the day, settings, the title; the two volume
// sliders and the way on to accessibility; the accessibility settings, on a panel wider than the
// pause panel), run by the PauseBehavior it returns. Also the two pieces the title screen and the
// shop build the same way: a menu button with the café's click, and the volume rows. Laid out
// on the 1280 x 720 reference screen, so at 640 x 360 every text stays at least 15 px high and
// every button 44 px tall. Call inside the scene's build scope, after its SceneManagement.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/UiCanvas.h"
#include "game/scenes/SceneKit.h"

namespace cafe {

class PauseBehavior;
class Settings;

// The pause button, shade and panel on `canvas` (SceneManagement's canvas), and their controller.
PauseBehavior* BuildPauseMenu(engine::UiCanvas& canvas);

// A button of the menus: the café's coral button with a caption and the click sound.
engine::Button* MakeMenuButton(engine::GameObject& parent, const std::string& name,
                               const std::string& caption, const UiPlace& place,
                               std::function<void()> onClick, float fontSize = 38,
                               const std::string& art = "ui/button/medium");

// The music and effects rows (name, slider, number), hanging from `top` (reference pixels below
// the top of `page`, which is about 700 wide), with the Settings that binds them to the sound.
Settings* BuildVolumeRows(engine::GameObject& page, float top);

// Shared look of the menus.
namespace MenuLook {
inline const engine::Color kInk = engine::Color::Hex(0x5a3a28);    // text on cream panels
inline const engine::Color kSoft = engine::Color::Hex(0x8a6a55);   // names beside figures
inline const engine::Color kCream = engine::Color::Hex(0xfffaf0);  // text on coloured bands
inline constexpr float kButtonHeight = 88;                         // 44 px at 640 x 360
}  // namespace MenuLook

}  // namespace cafe
