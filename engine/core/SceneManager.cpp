#include "engine/core/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct SceneEntry {
  std::string name;
  std::function<void()> build;
};
struct PendingLoad {
  int buildIndex;
  std::shared_ptr<AsyncOperation> operation;  // null for a plain load
  int framesLeft = 0;
  std::chrono::steady_clock::time_point asked = std::chrono::steady_clock::now();
};

std::map<int, SceneEntry>& Registry() {
  static std::map<int, SceneEntry> registry;
  return registry;
}
std::vector<PendingLoad> pending;
int activeIndex = -1;
long long loaded = 0;  // scenes built so far
std::chrono::steady_clock::time_point activeAsked;

void Replace(World& world, int buildIndex, std::chrono::steady_clock::time_point asked) {
  auto it = Registry().find(buildIndex);
  if (it == Registry().end()) return;
  world.RemoveSceneObjects();
  activeIndex = buildIndex;
  activeAsked = asked;
  ++loaded;
  World::BuildScope scope(world);
  it->second.build();
}

// The frame's last phase: advance background loads, then apply the first due replacement.
void ApplyDueLoad(World& world) {
  int winner = -1;
  for (size_t i = 0; i < pending.size(); ++i) {
    PendingLoad& load = pending[i];
    if (load.operation) {
      if (load.framesLeft > 0) --load.framesLeft;
      // NOTE: the fraction first, so a ready load reads exactly 0.9f (0.9f * 3 / 3 rounds below
      // it, and callers wait for progress >= 0.9).
      load.operation->progress =
          0.9f * (static_cast<float>(SceneManager::kBackgroundLoadFrames - load.framesLeft) /
                  SceneManager::kBackgroundLoadFrames);
      if (load.framesLeft > 0 || !load.operation->allowSceneActivation) continue;
    }
    if (winner < 0) winner = static_cast<int>(i);
  }
  if (winner < 0) return;
  PendingLoad chosen = pending[static_cast<size_t>(winner)];
  std::chrono::steady_clock::time_point firstAsked = chosen.asked;  // the tap that started it all
  for (size_t i = 0; i < pending.size(); ++i) {
    firstAsked = std::min(firstAsked, pending[i].asked);
    if (static_cast<int>(i) != winner && pending[i].operation) pending[i].operation->dropped = true;
  }
  pending.clear();
  Replace(world, chosen.buildIndex, firstAsked);
  if (chosen.operation) {
    chosen.operation->progress = 1;
    chosen.operation->isDone = true;
  }
}

// Loads that will never replace the scene say so, so that no caller waits on them for ever.
void DropPending() {
  for (PendingLoad& load : pending) {
    if (load.operation) load.operation->dropped = true;
  }
  pending.clear();
}

bool CheckIndex(int buildIndex) {
  if (Registry().count(buildIndex)) return true;
  Log::Write("Scene with build index " + std::to_string(buildIndex) + " is not registered");
  return false;
}
}  // namespace

void SceneManager::Register(int buildIndex, std::string name, std::function<void()> build) {
  Registry()[buildIndex] = {std::move(name), std::move(build)};
}

void SceneManager::ClearRegistry() {
  Registry().clear();
  DropPending();
  activeIndex = -1;
}

bool SceneManager::IsRegistered(int buildIndex) {
  return Registry().count(buildIndex) > 0;
}

void SceneManager::Attach(World& world) {
  DropPending();
  world.sceneChangePhase = [&world] { ApplyDueLoad(world); };
}

void SceneManager::LoadScene(int buildIndex) {
  if (CheckIndex(buildIndex)) pending.push_back({buildIndex, nullptr, 0});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto operation = std::make_shared<AsyncOperation>();
  if (!CheckIndex(buildIndex)) {
    operation->dropped = true;
    return operation;
  }
  pending.push_back({buildIndex, operation, kBackgroundLoadFrames});
  return operation;
}

void SceneManager::LoadNow(int buildIndex) {
  if (!CheckIndex(buildIndex)) return;
  if (World::Current().InFrame()) {
    // Replacing the scene now would remove components the frame is still calling: the load
    // waits for the end of this frame, like any other.
    LoadScene(buildIndex);
    return;
  }
  DropPending();
  Replace(World::Current(), buildIndex, std::chrono::steady_clock::now());
}

long long SceneManager::ScenesLoaded() {
  return loaded;
}

std::chrono::steady_clock::time_point SceneManager::ActiveSceneAskedAt() {
  return activeAsked;
}

int SceneManager::ActiveSceneIndex() {
  return activeIndex;
}

std::string SceneManager::ActiveSceneName() {
  auto it = Registry().find(activeIndex);
  return it == Registry().end() ? std::string() : it->second.name;
}

}  // namespace engine
