// One kind of cat customer: the numbers a player learns to plan for, one row of
// assets/cafes/customers.csv. A customer is of one kind and takes it whole when its template builds
// it (Customer::SetKind); its walk, countdowns and tip read the kind's numbers. The values here are
// those of a customer built without a kind (tests); every kind the game plays gives all of them.
#pragma once

#include <cstdint>
#include <string>

namespace cafe {

struct CustomerKind {
  std::string kind;            // its name: "tabby", shown in the trace and the balance report
  int32_t look = 0;            // the cat art 0-6
  float speed = 20;            // walking speed handed to the mover
  float queuePatience = 30;    // seconds of patience for the line, the wave and the dish
  float wavePatience = 20;
  float orderPatience = 30;
  float waveDuration = 3;      // seconds spent reading the menu
  float eatDuration = 5;       // seconds spent eating
  float orderComplexity = 4;   // cooking time of its dish, also added to the dish patience
  int32_t maxTip = 10;         // money for a perfect rating of 9
  float angerThreshold = 5;    // seconds of the anger wait; also remainingTime during it
};

}  // namespace cafe
