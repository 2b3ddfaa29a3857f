/*
 * characterNum is the working choice: Start loads it from the slot, ChangeCharacter moves it and
 * redraws, and only SaveCharacter writes it back.
 */
#include "game/menus/PlayerSelect.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/StoredValues.h"

namespace cafe {

void PlayerSelect::Start() {
  const SaveSlot saved = SaveSlot::Current();
  slot = saved.Number();
  characterNum = StoredIndex(saved.Character(), static_cast<int>(characterOptions.size()), "character");
  DisplayCharacter();
}

void PlayerSelect::DisplayCharacter() {
  // With an empty list LastIndex is -1, so even index 0 stops here and the lookup below stays in
  // range.
  if (characterNum < 0 || characterNum > LastIndex()) return;  // no pictures to show
  engine::GameObject* preview = playerCharacter.Get();
  if (!preview) return;
  const engine::SpriteRef& picture = characterOptions[static_cast<size_t>(characterNum)];
  if (auto* image = preview->GetComponent<engine::UiImage>()) image->sprite = picture;
  if (auto* renderer = preview->GetComponent<engine::SpriteRenderer>()) renderer->sprite = picture;
}

void PlayerSelect::ChangeCharacter(int increment) {
  if (characterOptions.empty()) return;
  // NOTE: no modulo: any step below 0 lands on the last character, any step past the last on 0.
  characterNum += increment;
  // With four characters, -1 from 0 gives 3 and +1 from 3 gives 0; +3 from 2 also gives 0, where a
  // modulo would give 1.
  if (characterNum < 0) {
    characterNum = LastIndex();
  } else if (characterNum > LastIndex()) {
    characterNum = 0;
  }
  DisplayCharacter();
}

void PlayerSelect::SaveCharacter() {
  SaveSlot(slot).SetCharacter(characterNum);
}

}  // namespace cafe
