// The character choice on the title screen: steps through the waiter characters, shows the one
// chosen on the preview and stores it as the slot's "Character". Stepping past either end wraps
// round to the other end. A stored number outside the list (a hand-edited settings file) shows
// character 0.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace cafe {

class PlayerSelect : public engine::Component {
 public:
  // scene data
  engine::Ref<engine::GameObject> playerCharacter;  // the preview: a UiImage or a SpriteRenderer
  std::vector<engine::SpriteRef> characterOptions;  // one picture per character, by number
  int characterNum = 0;                             // the character shown
  int slot = 0;                                     // the current save slot

  // lifecycle
  void Start() override;  // reads the stored choice and shows it

  // invoked by the character page's buttons
  void ChangeCharacter(int increment);  // wraps round at both ends
  void SaveCharacter();

  void DisplayCharacter();

 private:
  int LastIndex() const { return static_cast<int>(characterOptions.size()) - 1; }
};

}  // namespace cafe
