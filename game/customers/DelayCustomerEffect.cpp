#include "game/customers/DelayCustomerEffect.h"

namespace cafe {

void DelayCustomerEffect::Start() {}
engine::Routine DelayCustomerEffect::Wait(float) {
  co_return;
}

}  // namespace cafe
