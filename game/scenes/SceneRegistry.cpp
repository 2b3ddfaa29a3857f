/*
 * Gives the scene manager a callback for each build index, which calls the scene's builder. The
 * developer scenes sit in one table that supplies both the names on offer and the lookup, so a new
 * row reaches both. A chosen developer scene is registered under index 0, the same index as the
 * title.
 */
#include "engine/core/SceneManager.h"
#include "game/scenes/DemoScene.h"
#include "game/scenes/DevGridScene.h"
#include "game/scenes/DevPathScene.h"
#include "game/scenes/DevSpritesScene.h"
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

namespace {

// The developer scenes, by the name `--dev-scene` takes, and the scene name they load under.
struct DevScene {
  const char* name;
  const char* sceneName;
  void (*build)();
};
constexpr DevScene kDevScenes[] = {
    {"demo", "Demo", BuildDemoScene},
    {"grid", "DevGrid", BuildDevGridScene},
    {"path", "DevPath", BuildDevPathScene},
    {"sprites", "DevSprites", BuildDevSpritesScene},
};

}  // namespace

std::vector<std::string> DevSceneNames() {
  std::vector<std::string> names;
  for (const DevScene& scene : kDevScenes) names.emplace_back(scene.name);
  return names;
}

bool RegisterDevScene(const std::string& name) {
  for (const DevScene& scene : kDevScenes) {
    // Compares the characters, case included: "demo" is found, "Demo" is not.
    if (name == scene.name) {
      // Copies the function pointer, so the callback does not depend on the loop's reference.
      engine::SceneManager::Register(0, scene.sceneName, [build = scene.build] { build(); });
      return true;
    }
  }
  return false;
}

}  // namespace cafe
