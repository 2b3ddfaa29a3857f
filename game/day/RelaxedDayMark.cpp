/*
 * Sets its own object's visibility once, from the accessibility record of the day.
 */
#include "game/day/RelaxedDayMark.h"

#include "engine/core/GameObject.h"
#include "game/progression/Accessibility.h"

namespace cafe {

void RelaxedDayMark::Start() {
  gameObject->SetActive(Accessibility::DayWasRelaxed());
}

}  // namespace cafe
