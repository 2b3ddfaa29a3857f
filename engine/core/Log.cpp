/*
 * Keeps recent lines in a ring and echoes them to standard error as two flags allow. The ring and
 * both flags are touched only under one mutex.
 */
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
bool debugEcho = false;

void Keep(std::string_view line, bool debug) {
  // NOTE: the audio thread and worker threads may log too, hence the lock.
  std::lock_guard lock(RingMutex());
  // Turning echo off silences debug lines too, whatever debugEcho says; the ring keeps the line
  // either way.
  if (echo && (!debug || debugEcho))
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  auto& ring = Ring();
  ring.emplace_back(line);
  // Each call adds one line, so dropping one holds the limit.
  if (ring.size() > Log::kRingSize) ring.pop_front();
}
}  // namespace

void Log::Write(std::string_view line) {
  Keep(line, false);
}

void Log::Debug(std::string_view line) {
  Keep(line, true);
}

std::vector<std::string> Log::Lines() {
  std::lock_guard lock(RingMutex());
  // Returns copies, which stay valid after the lock is released.
  return {Ring().begin(), Ring().end()};
}

bool Log::Contains(std::string_view line) {
  // Count takes the lock; std::mutex must not be locked twice by one thread, so none is taken
  // here.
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

void Log::SetDebugEcho(bool toStandardError) {
  std::lock_guard lock(RingMutex());
  debugEcho = toStandardError;
}

}  // namespace engine
