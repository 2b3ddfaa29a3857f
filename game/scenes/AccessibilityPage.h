// The accessibility page of the settings, the same on the title screen and in the pause menu: a
// cream panel over the whole screen with a heading, one row per setting (its button, which says
// "On" or "Off", and a line saying what it does) and a back button. Laid out on the 1280 x 720
// reference screen, so at 640 x 360 every button stays 44 px tall and every text 15 px high.
// Call inside the scene's build scope.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"

namespace cafe {

// The panel and its rows on `page`; `onBack` is the back button's click.
void BuildAccessibilityPage(engine::GameObject& page, std::function<void()> onBack);

}  // namespace cafe
