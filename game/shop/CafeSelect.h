// The shop's café list (page 0 of the shop scene): the savings, and the cafés that can be bought,
// strictly in order, each only when the savings cover its price. The savings are read from the
// stored "OverallScore" before every display and every purchase, so a purchase on the upgrade
// page in the same visit is never spent twice; a purchase the savings do not cover is refused
// with one log line. Each purchase is flushed to disk at once.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiText.h"
#include "game/audio/AudioManager.h"
#include "game/saves/SceneManagement.h"
#include "game/shop/CafeOption.h"

namespace cafe {

class CafeSelect : public engine::Component {
 public:
  // scene data
  std::vector<engine::Ref<CafeOption>> cafes;  // the cafés on sale, in buying order
  engine::Ref<engine::UiText> balanceText;     // the savings as a plain number
  int slot = 0;                                // the current save slot
  int playerBalance = 0;                       // the savings, as last read from the slot
  int cafeUnlocks = 0;                         // entries of `cafes` bought, from the first
  engine::Ref<SceneManagement> sceneManagement;
  engine::Ref<AudioManager> audioManager;

  // lifecycle
  void Start() override;  // shows the savings, unlocks what is bought, offers the next café

  // invoked by the buy buttons
  void BuyCafe(int cafe);  // `cafe` indexes `cafes`

  // display
  void Refresh();  // reads the savings again and offers the next café (the upgrade page closed)
  void CheckIfCanBuy(int index);
  void ShowPlayerBalance();  // shows `playerBalance` and stores it as "OverallScore"

 private:
  int StoredBalance() const;
};

}  // namespace cafe
