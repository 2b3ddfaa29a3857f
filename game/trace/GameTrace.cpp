#include "game/trace/GameTrace.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace cafe {
namespace {

struct TraceState {
  std::unique_ptr<std::ofstream> file;
  bool inMemory = false;
  std::vector<nlohmann::ordered_json> captured;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool GameTrace::Open(const std::string& path) {
  auto file = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
  if (!*file) {
    engine::Log::Write("cannot write the trace " + path);
    return false;
  }
  State().file = std::move(file);
  return true;
}

void GameTrace::Close() {
  State().file.reset();
  State().inMemory = false;
  State().captured.clear();
}

bool GameTrace::IsOpen() { return State().file || State().inMemory; }

void GameTrace::Emit(const char* event, const nlohmann::ordered_json& fields) {
  TraceState& state = State();
  if (!state.file && !state.inMemory) return;
  nlohmann::ordered_json line;
  line["event"] = event;
  // Milliseconds of game time, so the figure reads the same on every machine.
  line["t"] = static_cast<double>(static_cast<int64_t>(engine::Time::time * 1000 + 0.5)) / 1000;
  line["frame"] = engine::Time::frameCount;
  if (fields.is_object()) {
    for (const auto& [key, value] : fields.items()) line[key] = value;
  }
  if (state.inMemory) state.captured.push_back(line);
  if (state.file) *state.file << line.dump() << '\n';
}

void GameTrace::CaptureInMemory() {
  State().inMemory = true;
  State().captured.clear();
}

const std::vector<nlohmann::ordered_json>& GameTrace::Captured() { return State().captured; }

}  // namespace cafe
