#include "game/service/Money.h"

namespace cafe {

void Money::Awake() {}
void Money::Start() {}
void Money::SetAmount(int tip, int, Table*) {
  amount = tip;
}
void Money::SelectTable() {}
void Money::Collect() {}
void Money::FeedbackAnim() {}

}  // namespace cafe
