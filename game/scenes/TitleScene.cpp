#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/scenes/Scenes.h"

namespace cafe {

// NOTE: a bare camera until the title screen's own scene is built.
void BuildTitleScene() {
  engine::GameObject* camera = engine::CreateGameObject("Main Camera");
  camera->tag = "MainCamera";
  camera->AddComponent<engine::Camera>();
}

}  // namespace cafe
