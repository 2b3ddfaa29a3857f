#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <mutex>

namespace engine {
namespace {
std::mutex& RingMutex() {
  static std::mutex mutex;
  return mutex;
}
std::deque<std::string>& Ring() {
  static std::deque<std::string> ring;
  return ring;
}
bool echo = true;
}  // namespace

void Log::Write(std::string_view line) {
  // NOTE: the audio thread and worker threads may log too, hence the lock.
  std::lock_guard lock(RingMutex());
  if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  auto& ring = Ring();
  ring.emplace_back(line);
  if (ring.size() > kRingSize) ring.pop_front();
}

std::vector<std::string> Log::Lines() {
  std::lock_guard lock(RingMutex());
  return {Ring().begin(), Ring().end()};
}

bool Log::Contains(std::string_view line) {
  return Count(line) > 0;
}

int Log::Count(std::string_view line) {
  std::lock_guard lock(RingMutex());
  return static_cast<int>(std::count(Ring().begin(), Ring().end(), line));
}

void Log::Clear() {
  std::lock_guard lock(RingMutex());
  Ring().clear();
}

void Log::SetEcho(bool toStandardError) {
  std::lock_guard lock(RingMutex());
  echo = toStandardError;
}

}  // namespace engine
