#include "game/trace/GameTrace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace cafe {
namespace {

struct TraceState {
  std::FILE* file = nullptr;
  std::string frameLines;  // this frame's lines, written together when the frame ends
  bool writeFailed = false;
  bool inMemory = false;
  std::vector<nlohmann::ordered_json> captured;
};

TraceState& State() {
  static TraceState state;
  return state;
}

}  // namespace

bool GameTrace::Open(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    engine::Log::Write("cannot write the trace " + path);
    return false;
  }
  // Unbuffered: each frame's lines go to the file in one write of their own (see EndFrame).
  std::setvbuf(file, nullptr, _IONBF, 0);
  CloseFile();
  State().file = file;
  return true;
}

void GameTrace::EndFrame() {
  TraceState& state = State();
  if (!state.file || state.frameLines.empty()) return;
  const size_t written = std::fwrite(state.frameLines.data(), 1, state.frameLines.size(), state.file);
  if (written != state.frameLines.size() && !state.writeFailed) {
    state.writeFailed = true;  // one line for the run, not one a frame
    engine::Log::Write(std::string("the trace could not be written: ") + std::strerror(errno));
  }
  state.frameLines.clear();
}

void GameTrace::CloseFile() {
  TraceState& state = State();
  EndFrame();
  if (state.file) std::fclose(state.file);
  state.file = nullptr;
  state.writeFailed = false;
}

void GameTrace::Close() {
  CloseFile();
  TraceState& state = State();
  state.inMemory = false;
  state.captured.clear();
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
  if (state.file) {
    state.frameLines += line.dump();
    state.frameLines += '\n';
  }
}

void GameTrace::CaptureInMemory() {
  State().inMemory = true;
  State().captured.clear();
}

const std::vector<nlohmann::ordered_json>& GameTrace::Captured() { return State().captured; }

}  // namespace cafe
