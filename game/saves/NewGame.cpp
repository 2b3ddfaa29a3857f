#include "game/saves/NewGame.h"

#include "game/saves/SceneManagement.h"
#include "game/saves/StoredValues.h"

namespace cafe {
namespace {

constexpr int kFirstCafeScene = 1, kLastCafeScene = 3, kEndOfDayScene = 4, kShopScene = 5;

}  // namespace

void StartNewGame(int slot, int cafe) {
  using S = SceneManagement;
  S::ClearSlot(slot);
  S::SaveProperty(slot, S::DAY_NUMBER, 1);
  for (int c = 0; c < 3; ++c) S::SaveProperty(slot, S::CAFE_ONE_DIFFICULTY + c, 1);
  S::SaveProperty(slot, S::CHARACTER, 0);
  if (cafe > 1) {
    S::SaveProperty(slot, S::CAFE, cafe - 1);
    S::SaveProperty(slot, S::CAFE_UNLOCKS, cafe - 1);
  }
}

std::optional<int> PrepareToOpenDirectly(int scene, std::string* note) {
  using S = SceneManagement;
  if (scene == kEndOfDayScene) {
    *note = "the end of a day (scene 4) shows the day just played, so it needs a played day: open a café "
            "(--scene 1) and play one";
    return std::nullopt;
  }
  const bool cafe = scene >= kFirstCafeScene && scene <= kLastCafeScene;
  if (!cafe && scene != kShopScene) return scene;
  const int slot = S::LoadProperty(std::nullopt, S::CURRENT_SLOT_NUMBER);
  if (S::LoadProperty(slot, S::DAY_NUMBER) < 1) {
    StartNewGame(slot, cafe ? scene : 1);
    return scene;
  }
  const int savedCafe = StoredCafe(S::LoadProperty(slot, S::CAFE)) + 1;
  if (!cafe || savedCafe == scene) return scene;
  *note = "the saved game plays café " + std::to_string(savedCafe) + ", so café " + std::to_string(savedCafe) +
          " opens in place of café " + std::to_string(scene) +
          " (whose day would be booked into the wrong café); start another game with --data-dir";
  return savedCafe;
}

}  // namespace cafe
