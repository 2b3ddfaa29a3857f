// One save slot's saved state, which the components ask instead of reading the stored settings
// themselves: the day, the café being played, the savings, the character, each café's difficulty
// level, whether the next day is a retry, the cafés unlocked, each café's furniture and skates
// (how many bought, which one equipped), the best stars of its days and whether the next day is a
// replay for stars. It reads and writes through SceneManagement's properties (the stars through
// KeptStars, the replay through ReplayDay) at the moment it is asked,
// under the keys a saved game has always used ("DayNumber0" ...), so what one scene books the
// next one reads, and every write of a property still sends the "Save" event.
// Values come back as stored; a reader that picks from a list clamps them (StoredValues.h), and
// the café is read as a café number 0-2 at once, since it picks the key of each per-café value.
#pragma once

namespace cafe {

// The shop's two shelves, bought and equipped per café.
enum class Upgrade { FURNITURE, SKATES };

class SaveSlot {
 public:
  static SaveSlot Current();  // the slot stored as "CurrentSlotNumber" (0 when never chosen)
  static SaveSlot MakeCurrent(int number);
  explicit SaveSlot(int number) : number_(number) {}
  int Number() const { return number_; }

  int Day() const;  // "DayNumber": 1 on a new game, 0 when none was ever started
  void SetDay(int day);
  int Cafe() const;  // "Cafe", the café's build index - 1, as 0-2 (one log line when out of range)
  void SetCafe(int cafe);
  int Savings() const;  // "OverallScore"
  void SetSavings(int savings);
  int Character() const;  // "Character"
  void SetCharacter(int character);
  int RetryHandicap() const;  // "RetryHandicap": 1 when the next day is a lost day played again
  void SetRetryHandicap(int retry);
  int CafeUnlocks() const;  // "CafeUnlocks": cafés bought beyond the first
  void SetCafeUnlocks(int unlocks);

  // Per café (0-2); a café outside them reads 0 and writes nothing, with one log line, rather than
  // reaching another key.
  int Level(int cafe) const;  // "CafeOneDifficulty" ...: 0 when never played
  void SetLevel(int cafe, int level);
  int Bought(Upgrade shelf, int cafe) const;  // "Cafe1FurnitureCount", "Cafe1SkateCount" ...
  void SetBought(Upgrade shelf, int cafe, int count);
  int Equipped(Upgrade shelf, int cafe) const;  // "Cafe1Furniture", "Cafe1Skates" ...
  void SetEquipped(Upgrade shelf, int cafe, int index);

  // The best stars of café `cafe`'s day `row` (its difficulty level, from 1), 0-3; kept only when
  // better (the best is returned); and their sum over all of the café's days.
  int Stars(int cafe, int row) const;
  int KeepStars(int cafe, int row, int stars);
  int StarsOfCafe(int cafe) const;

  // "ReplayDay": the next café day plays the day just won again, for its stars only (the day and
  // level it plays: ReplayDay::Played).
  bool IsReplay() const;
  void SetReplay(bool replay);

 private:
  int Read(int property) const;
  void Write(int property, int value);
  int ReadOfCafe(int first, int cafe) const;
  void WriteOfCafe(int first, int cafe, int value);
  int number_;
};

}  // namespace cafe
