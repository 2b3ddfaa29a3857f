// The accessibility settings: reduced motion, larger text, colour-safe cues, generous taps and a
// relaxed mode. Each is a stored setting kept like the volumes (a slot-less key of the stored
// settings, 0 or 1, flushed with the rest, untouched by a new game), shown in the settings page
// of the title screen and of the pause menu with a line saying what it does, and off until the
// player turns it on, so by default the game plays exactly as designed. What each one changes is
// done where it shows (the rigs and tweens, the screen text, the patience meter and dishes, the
// tap dispatcher, the customers' patience); they ask here. The values are read from the store
// once and kept (rigs ask every frame); a new store (engine::Settings::Use) is read again on the
// next question. A stored value that is neither 0 nor 1 (a hand-edited file) reads as off, with
// one log line.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cafe {

enum class Assist : int32_t { REDUCED_MOTION, LARGER_TEXT, COLOUR_SAFE_CUES, GENEROUS_TAPS, RELAXED_MODE };
inline constexpr int kAssistCount = 5;

class Accessibility {
 public:
  // what the settings do
  static constexpr float kRelaxedPatience = 1.5f;  // customers' patience in relaxed mode
  static constexpr float kLargerText = 1.25f;      // every screen text's size with larger text
  static constexpr float kGenerousTapPixels = 48;  // how far on screen a generous tap reaches

  // the settings, in the order the settings page lists them
  struct Entry {
    Assist which;
    const char* key;          // in the stored settings
    const char* name;         // on its button
    const char* explanation;  // the two lines beside it
    const char* option;       // its name on the command line (--assist)
  };
  static const std::array<Entry, kAssistCount>& Entries();
  static const Entry& EntryOf(Assist which);
  static std::optional<Assist> FromOption(std::string_view option);  // "reduced-motion" ...

  // reading and choosing
  static bool On(Assist which);            // the stored choice; off when never chosen
  static void Set(Assist which, bool on);  // stores it (flushed with the other settings) and applies it
  static void Toggle(Assist which) { Set(which, !On(which)); }
  static void Reload();   // reads the store again, as after a change behind this class's back
  static void Refresh();  // reads it only when a new store is in use (every scene does, as it wakes)

  // shorthand for the places that ask every frame
  static bool ReducedMotion() { return On(Assist::REDUCED_MOTION); }
  static bool ColourSafeCues() { return On(Assist::COLOUR_SAFE_CUES); }
  static bool GenerousTaps() { return On(Assist::GENEROUS_TAPS); }
  static bool RelaxedMode() { return On(Assist::RELAXED_MODE); }

  // relaxed days, for the end screen's mark
  static void BeginDay();             // a café day starts: not relaxed so far
  static void NoteRelaxedCustomer();  // a customer of the day was given relaxed patience
  static bool DayWasRelaxed();        // some customer of the day (since BeginDay) was

 private:
  static void Apply();  // the parts the engine keeps (the screen text's size)
  static inline std::array<bool, kAssistCount> values_{};
  static inline uint64_t loadedFrom_ = UINT64_MAX;  // the store generation the values came from
  static inline bool relaxedDay_ = false;
};

}  // namespace cafe
