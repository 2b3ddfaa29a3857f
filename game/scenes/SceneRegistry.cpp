#include "engine/core/SceneManager.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/DevPathScene.h"
#include "game/scenes/Scenes.h"

namespace cafe {

void RegisterGameScenes() {
  engine::SceneManager::Register(0, "Title", [] { BuildTitleScene(); });
  engine::SceneManager::Register(1, "Cafe1", [] { BuildCafeScene(0); });
  engine::SceneManager::Register(2, "Cafe2", [] { BuildCafeScene(1); });
  engine::SceneManager::Register(3, "Cafe3", [] { BuildCafeScene(2); });
  engine::SceneManager::Register(4, "EndOfDay", [] { BuildEndScene(); });
  engine::SceneManager::Register(5, "Shop", [] { BuildShopScene(); });
}

std::vector<std::string> DevSceneNames() {
  return {"demo", "path"};
}

bool RegisterDevScene(const std::string& name) {
  if (name == "demo") {
    engine::SceneManager::Register(0, "Demo", [] { BuildDemoScene(); });
    return true;
  }
  if (name == "path") {
    engine::SceneManager::Register(0, "DevPath", [] { BuildDevPathScene(); });
    return true;
  }
  return false;
}

}  // namespace cafe
