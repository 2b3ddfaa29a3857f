// The engine's log: one line per message to standard error, also kept in a ring of recent lines
// that tests read. Game code logs its failed look-ups here ("Path not found!" and the like).
// Debug lines (routine notes nobody at the terminal needs) are kept in the ring too, but printed
// only when asked for (the program does so when CATCAFE_LOG=debug).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Write(std::string_view line);        // print one line and keep it in the ring
  static void Debug(std::string_view line);        // keep it in the ring; printed only with SetDebugEcho
  static std::vector<std::string> Lines();         // the kept lines, oldest first
  static bool Contains(std::string_view line);     // was this exact line written since Clear?
  static int Count(std::string_view line);         // how many times this exact line was written
  static void Clear();                             // forget the kept lines
  static void SetEcho(bool toStandardError);       // tests may silence the printing
  static void SetDebugEcho(bool toStandardError);  // print debug lines too (off by default)
  static constexpr size_t kRingSize = 1024;
};

}  // namespace engine
