/*
 * Resets a save slot to its starting values, and settles which scene a direct start opens from the
 * day and café of the current slot. PrepareToOpenDirectly calls StartNewGame itself when that slot
 * has no day yet.
 */
#include "game/saves/NewGame.h"

#include "game/saves/SaveSlot.h"
#include "game/saves/SceneManagement.h"

namespace cafe {
namespace {

constexpr int kFirstCafeScene = 1, kLastCafeScene = 3, kEndOfDayScene = 4, kShopScene = 5;

}  // namespace

void StartNewGame(int slot, int cafe) {
  // Must come first, since it would wipe the values written below.
  SceneManagement::ClearSlot(slot);
  SaveSlot saved(slot);
  saved.SetDay(1);
  for (int c = 0; c < 3; ++c) saved.SetLevel(c, 1);
  saved.SetCharacter(0);
  if (cafe > 1) {
    // Cafés count from 1 here but from 0 in the slot: for café 3 both values become 2.
    saved.SetCafe(cafe - 1);
    saved.SetCafeUnlocks(cafe - 1);
  }
}

std::optional<int> PrepareToOpenDirectly(int scene, std::string* note) {
  if (scene == kEndOfDayScene) {
    *note = "the end of a day (scene 4) shows the day just played, so it needs a played day: open a café "
            "(--scene 1) and play one";
    return std::nullopt;
  }
  const bool cafe = scene >= kFirstCafeScene && scene <= kLastCafeScene;
  // Scenes that are neither a café nor the shop open with the save untouched.
  if (!cafe && scene != kShopScene) return scene;
  const SaveSlot saved = SaveSlot::Current();
  if (saved.Day() < 1) {
    StartNewGame(saved.Number(), cafe ? scene : 1);
    return scene;
  }
  const int savedCafe = saved.Cafe() + 1;
  if (!cafe || savedCafe == scene) return scene;
  *note = "the saved game plays café " + std::to_string(savedCafe) + ", so café " + std::to_string(savedCafe) +
          " opens in place of café " + std::to_string(scene) +
          " (whose day would be booked into the wrong café); start another game with --data-dir";
  return savedCafe;
}

}  // namespace cafe
