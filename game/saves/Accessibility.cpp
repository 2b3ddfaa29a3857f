/*
 * Holds the on/off choices in a static array indexed by the value of Assist, as a copy of what the
 * store holds. On and Set first call Refresh, which reloads the array when the store's generation
 * differs from the one last read. Reload and Set both end in Apply, which passes the text size on
 * to the engine. The relaxed-day flag stands apart: it is kept in memory only, with no key in the
 * store.
 */
#include "game/saves/Accessibility.h"

#include "engine/platform/StoredSettings.h"
#include "engine/ui/UiText.h"
#include "game/saves/StoredValues.h"

namespace cafe {

const std::array<Accessibility::Entry, kAssistCount>& Accessibility::Entries() {
  // The rows follow the order of Assist, because EntryOf indexes this table by the enum's value; a
  // row out of place would give one setting another's key.
  static const std::array<Entry, kAssistCount> entries{{
      {Assist::REDUCED_MOTION, "ReducedMotion", "Reduced motion", "No shaking, bobbing,\nflashing or glitter",
       "reduced-motion"},
      {Assist::LARGER_TEXT, "LargerText", "Larger text", "All writing on screen\na quarter bigger",
       "larger-text"},
      {Assist::COLOUR_SAFE_CUES, "ColourSafeCues", "Colour-safe cues",
       "Patience and dishes\ntold by shape too", "colour-safe-cues"},
      {Assist::GENEROUS_TAPS, "GenerousTaps", "Generous taps", "A near miss taps\nthe closest thing",
       "generous-taps"},
      {Assist::RELAXED_MODE, "RelaxedMode", "Relaxed mode", "Cats 1.5 times as\npatient; day marked",
       "relaxed-mode"},
  }};
  return entries;
}

const Accessibility::Entry& Accessibility::EntryOf(Assist which) {
  return Entries()[static_cast<size_t>(which)];
}

std::optional<Assist> Accessibility::FromOption(std::string_view option) {
  for (const Entry& entry : Entries()) {
    if (option == entry.option) return entry.which;
  }
  return std::nullopt;
}

void Accessibility::Reload() {
  engine::StoredSettings& store = engine::Settings::Current();
  for (const Entry& entry : Entries()) {
    const int stored = store.GetInt(entry.key, 0);
    // The limit of 2 admits 0 and 1; a stored 7 reads as off.
    values_[static_cast<size_t>(entry.which)] = StoredIndex(stored, 2, entry.key) == 1;
  }
  loadedFrom_ = engine::Settings::Generation();
  Apply();
}

void Accessibility::Refresh() {
  if (loadedFrom_ != engine::Settings::Generation()) Reload();
}

bool Accessibility::On(Assist which) {
  Refresh();
  return values_[static_cast<size_t>(which)];
}

void Accessibility::Set(Assist which, bool on) {
  // Comes before the write so that Apply works from this store's values for the settings not being
  // changed.
  Refresh();
  engine::Settings::Current().SetInt(EntryOf(which).key, on ? 1 : 0);
  values_[static_cast<size_t>(which)] = on;
  Apply();
}

void Accessibility::Apply() {
  engine::UiText::textScale = values_[static_cast<size_t>(Assist::LARGER_TEXT)] ? kLargerText : 1;
}

void Accessibility::BeginDay() {
  relaxedDay_ = false;
}

void Accessibility::NoteRelaxedCustomer() {
  relaxedDay_ = true;
}

bool Accessibility::DayWasRelaxed() {
  return relaxedDay_;
}

}  // namespace cafe
