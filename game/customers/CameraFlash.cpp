#include "game/customers/CameraFlash.h"

namespace cafe {

void CameraFlash::Start() {}
void CameraFlash::Update() {}

}  // namespace cafe
