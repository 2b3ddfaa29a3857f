// Scenes by build index: each is a builder function registered once. A load replaces the current
// scene after the frame in which it was requested (objects marked to survive move on; every
// routine of the old scene's components ends). A background load reports its progress, holds at
// 0.9 while its activation is held back, and replaces the scene after the frame in which it is
// both ready and allowed. Several loads may be in flight: the first replacement wins and the
// others are dropped with the old scene.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class World;

// The state of a background load, shared between the scene manager and its caller.
struct AsyncOperation {
  float progress = 0;                // 0.9 once ready while held back, 1 when done
  bool allowSceneActivation = true;  // false holds the ready scene back
  bool isDone = false;               // the scene has replaced the old one
  bool dropped = false;              // another load replaced the scene first
};

class SceneManager {
 public:
  static void Register(int buildIndex, std::string name, std::function<void()> build);
  static void ClearRegistry();  // tests start from none
  static bool IsRegistered(int buildIndex);
  static void Attach(World& world);       // the world whose frames apply loads
  static void LoadScene(int buildIndex);  // replaces after this frame
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static void LoadNow(int buildIndex);  // at once between frames (start-up, tests); in a frame, after it
  static int ActiveSceneIndex();        // -1 before the first load
  static std::string ActiveSceneName();
  static long long ScenesLoaded();  // scenes built so far, a reload of the same one included
  // when the load that built the active scene was first asked for (its earliest request)
  static std::chrono::steady_clock::time_point ActiveSceneAskedAt();
  static constexpr int kBackgroundLoadFrames = 3;  // frames a background load takes
};

}  // namespace engine
