#include "game/shop/CafeStars.h"

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "game/saves/KeptStars.h"
#include "game/saves/SceneManagement.h"

namespace cafe {

void CafeStars::Start() {
  const int slot = SceneManagement::LoadProperty(std::nullopt, SceneManagement::CURRENT_SLOT_NUMBER);
  const int total = KeptStars::CafeTotal(slot, cafe);
  if (engine::UiText* text = countText.Get()) text->text = std::to_string(total);
  gameObject->SetActive(total > 0);
}

}  // namespace cafe
