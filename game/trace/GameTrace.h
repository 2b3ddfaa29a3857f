// The game's event trace: when a run asks for it (`--trace FILE`), every game event of the day is
// written as one JSON line with its name, the game time `t` (seconds) and the `frame`, followed by
// the event's own fields: "layout", "group", "state", "seat", "order", "cooked", "pickup", "serve",
// "angry", "leave", "pay", "collect", "score", "trash", "closed", "day_over", "tutorial",
// "tutorial_done", "tap" (a tap on the café floor), "focus" (the keys' ring moved) and "waiter" (the
// waiter starts or stops walking, a stop with the distance walked). Game code calls Emit; when no trace is open
// Emit costs one test. Same seed and same taps give the same trace, byte for byte, so objects are
// named by their creation serial, never by address. A frame's lines reach the file together, in one write, as the frame ends (EndFrame): a
// run killed or crashed keeps every frame before, and `tail -f` follows a run as it plays.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cafe {

class GameTrace {
 public:
  static bool Open(const std::string& path);  // false (one log line) when it cannot be written
  static void Close();  // writes the frame's lines still held
  // Called once a frame, after the frame: its lines go to the file.
  static void EndFrame();
  static bool IsOpen();
  // One event: {"event": name, "t": ..., "frame": ..., then the fields in their order}.
  static void Emit(const char* event, const nlohmann::ordered_json& fields = {});
  // Tests read the events instead of a file.
  static void CaptureInMemory();
  static const std::vector<nlohmann::ordered_json>& Captured();

 private:
  static void CloseFile();  // the frame's lines written, then the file closed
};

}  // namespace cafe
