/*
 * Turns questions about one save slot into reads and writes of SceneManagement's numbered
 * properties. A SaveSlot holds nothing but its number, so two objects with the same number see the
 * same stored values. Per-café values go through ReadOfCafe and WriteOfCafe, which add the café's
 * number to the property of café 0 after checking its range. Stars and the replay mark take
 * another way, through KeptStars and ReplayDay.
 */
#include "game/saves/SaveSlot.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "game/saves/KeptStars.h"
#include "game/saves/ReplayDay.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/StoredValues.h"

namespace cafe {
namespace {

using S = SceneManagement;
constexpr int kCafes = 3;

// Gives café 0's property only; the callers add the café number to reach the others, so each
// shelf's three counts must keep consecutive property numbers.
int BoughtProperty(Upgrade shelf) {
  return shelf == Upgrade::FURNITURE ? S::CAFE1_FURNITURE_COUNT : S::CAFE1_SKATE_COUNT;
}

int EquippedProperty(Upgrade shelf) {
  return shelf == Upgrade::FURNITURE ? S::CAFE1_FURNITURE : S::CAFE1_SKATES;
}

bool IsCafe(int cafe) {
  if (cafe >= 0 && cafe < kCafes) return true;
  engine::Log::Write("Save slot: there is no café " + std::to_string(cafe) + " (0-2) to keep a value of");
  return false;
}

}  // namespace

SaveSlot SaveSlot::Current() {
  // The current slot's number belongs to no slot, hence the nullopt in place of a slot number.
  return SaveSlot(S::LoadProperty(std::nullopt, S::CURRENT_SLOT_NUMBER));
}

SaveSlot SaveSlot::MakeCurrent(int number) {
  // Stored before the object is returned, so a later Current() names the same slot.
  S::SaveProperty(std::nullopt, S::CURRENT_SLOT_NUMBER, number);
  return SaveSlot(number);
}

int SaveSlot::Read(int property) const { return S::LoadProperty(number_, property); }
void SaveSlot::Write(int property, int value) { S::SaveProperty(number_, property, value); }

// Café 2 reads first + 2; café 3 would land on a property outside the group, so it gives 0
// instead.
int SaveSlot::ReadOfCafe(int first, int cafe) const { return IsCafe(cafe) ? Read(first + cafe) : 0; }

void SaveSlot::WriteOfCafe(int first, int cafe, int value) {
  if (IsCafe(cafe)) Write(first + cafe, value);
}

int SaveSlot::Day() const { return Read(S::DAY_NUMBER); }
void SaveSlot::SetDay(int day) { Write(S::DAY_NUMBER, day); }
// The range is applied on reading only; SetCafe stores the number as it is given.
int SaveSlot::Cafe() const { return StoredCafe(Read(S::CAFE)); }
void SaveSlot::SetCafe(int cafe) { Write(S::CAFE, cafe); }
int SaveSlot::Savings() const { return Read(S::OVERALL_SCORE); }
void SaveSlot::SetSavings(int savings) { Write(S::OVERALL_SCORE, savings); }
int SaveSlot::Character() const { return Read(S::CHARACTER); }
void SaveSlot::SetCharacter(int character) { Write(S::CHARACTER, character); }
int SaveSlot::RetryHandicap() const { return Read(S::RETRY_HANDICAP); }
void SaveSlot::SetRetryHandicap(int retry) { Write(S::RETRY_HANDICAP, retry); }
int SaveSlot::CafeUnlocks() const { return Read(S::CAFE_UNLOCKS); }
void SaveSlot::SetCafeUnlocks(int unlocks) { Write(S::CAFE_UNLOCKS, unlocks); }

int SaveSlot::Level(int cafe) const { return ReadOfCafe(S::CAFE_ONE_DIFFICULTY, cafe); }
void SaveSlot::SetLevel(int cafe, int level) { WriteOfCafe(S::CAFE_ONE_DIFFICULTY, cafe, level); }
int SaveSlot::Bought(Upgrade shelf, int cafe) const { return ReadOfCafe(BoughtProperty(shelf), cafe); }
void SaveSlot::SetBought(Upgrade shelf, int cafe, int count) { WriteOfCafe(BoughtProperty(shelf), cafe, count); }
int SaveSlot::Equipped(Upgrade shelf, int cafe) const { return ReadOfCafe(EquippedProperty(shelf), cafe); }
void SaveSlot::SetEquipped(Upgrade shelf, int cafe, int index) {
  WriteOfCafe(EquippedProperty(shelf), cafe, index);
}

int SaveSlot::Stars(int cafe, int row) const { return KeptStars::Load(number_, cafe, row); }
// With 2 stars kept, an offer of 1 writes nothing and returns 2, while an offer of 3 is stored and
// returned.
int SaveSlot::KeepStars(int cafe, int row, int stars) { return KeptStars::Keep(number_, cafe, row, stars); }
int SaveSlot::StarsOfCafe(int cafe) const { return KeptStars::CafeTotal(number_, cafe); }

bool SaveSlot::IsReplay() const { return ReplayDay::Load(number_); }
void SaveSlot::SetReplay(bool replay) { ReplayDay::Store(number_, replay); }

}  // namespace cafe
