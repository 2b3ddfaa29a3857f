/*
 * Start writes the café's star total from the current slot and deactivates its own object when
 * that is 0.
 */
#include "game/shop/CafeStars.h"

#include <string>

#include "engine/core/GameObject.h"
#include "game/saves/SaveSlot.h"

namespace cafe {

void CafeStars::Start() {
  const int total = SaveSlot::Current().StarsOfCafe(cafe);
  if (engine::UiText* text = countText.Get()) text->text = std::to_string(total);
  gameObject->SetActive(total > 0);
}

}  // namespace cafe
