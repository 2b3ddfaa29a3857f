// Sits on a scene's camera and makes sure at least 180 world units (the café's width) fit across
// the screen: on a screen too narrow for that, the camera's orthographic size is raised until
// exactly 180 units fit; wider screens keep the view the scene set. Sized once, on the first
// frame; a later change of screen size does not resize it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace cafe {

class LetterBoxing : public engine::Component {
 public:
  static constexpr float kMinimumWidth = 180;  // world units that must fit across

  engine::Ref<engine::Camera> cam;  // the camera on this object, taken when created

  void Awake() override;
  void Start() override { SizeScreen(); }

 private:
  void SizeScreen();
};

}  // namespace cafe
