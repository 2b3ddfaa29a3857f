// The engine's log: one line per message to standard error, also kept in a ring of recent lines
// that tests read. Game code logs its failed look-ups here ("Path not found!" and the like).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log {
 public:
  static void Write(std::string_view line);     // print one line and keep it in the ring
  static std::vector<std::string> Lines();      // the kept lines, oldest first
  static bool Contains(std::string_view line);  // was this exact line written since Clear?
  static int Count(std::string_view line);      // how many times this exact line was written
  static void Clear();                          // forget the kept lines
  static void SetEcho(bool toStandardError);    // tests may silence the printing
  static constexpr size_t kRingSize = 1024;
};

}  // namespace engine
