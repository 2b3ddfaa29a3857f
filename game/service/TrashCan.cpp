#include "game/service/TrashCan.h"

namespace cafe {

void TrashCan::Start() {}
void TrashCan::Update() {}
void TrashCan::FeedbackAnim() {}

}  // namespace cafe
