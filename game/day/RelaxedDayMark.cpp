/*
 * Reads the day's relaxed flag once at start; later changes don't show.
 */
#include "game/day/RelaxedDayMark.h"

#include "engine/core/GameObject.h"
#include "game/saves/Accessibility.h"

namespace cafe {

void RelaxedDayMark::Start() {
  gameObject->SetActive(Accessibility::DayWasRelaxed());
}

}  // namespace cafe
