// The developer scene of sprites and rigs (`catcafe --dev-scene sprites`): a cat whose picture
// swaps between its standard and its eating look every `kSpriteSwapSeconds` of game time, through a
// sprite swap rig on an animator whose "Eating" bool a timer flips, with the name of the sprite
// shown under it. It checks sprites, the animator and the clock by eye. Esc quits.
#pragma once

namespace cafe {

inline constexpr float kSpriteSwapSeconds = 0.5f;  // how long each look shows

void BuildDevSpritesScene();

}  // namespace cafe
