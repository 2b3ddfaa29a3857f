/*
 * Shows one of a customer's two flashes according to the state it reads each frame.
 */
#include "game/customers/CameraFlash.h"

#include "game/customers/Customer.h"

namespace cafe {

void CameraFlash::Start() {
  customer = GetComponent<Customer>();
}

void CameraFlash::Update() {
  const Customer* eater = customer.Get();
  if (!eater) return;
  // Other states change nothing, so the last choice stays until the next meal.
  if (eater->state == CustomerState::EATINGFINISH) {
    if (eatingFlash) eatingFlash->SetActive(false);
    if (standardFlash) standardFlash->SetActive(true);
  } else if (eater->state == CustomerState::EATING) {
    if (standardFlash) standardFlash->SetActive(false);
    if (eatingFlash) eatingFlash->SetActive(true);
  }
}

}  // namespace cafe
