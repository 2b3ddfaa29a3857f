#include "game/customers/ThoughtBubble.h"

namespace cafe {

void ThoughtBubble::Awake() {}
void ThoughtBubble::Start() {}
void ThoughtBubble::Ready() {}
void ThoughtBubble::Activate() {}

}  // namespace cafe
