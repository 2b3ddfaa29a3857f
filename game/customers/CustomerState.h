// The steps of a customer's visit, from the door to the exit, as one 32-bit enumeration, and the
// name of each step as the game trace writes it. Customers advance through them in their
// per-frame update (Customer.h); the table, the spawner and the tap dispatcher read them and send
// customers to LEAVING.
#pragma once

#include <cstdint>

namespace cafe {

enum class CustomerState : int32_t {
  QUEUEENTER = 0,      // just made; leaves on its first update
  QUEUEWAITING = 1,    // in the line, line patience running, until its group hands it a table
  QUEUEWALKING = 2,    // walking from the line to its seat
  SEATED = 3,          // at the seat; leaves on its next update
  WAVINGREADING = 4,   // reading the menu, no patience running
  WAVINGSTART = 5,     // done reading; leaves on its next update
  WAVING = 6,          // waving for the waiter, wave patience running
  ORDERED = 7,         // order just taken; leaves on its next update
  ORDEREDWAITING = 8,  // waiting for its dish, dish patience running
  EATINGSTART = 9,     // dish just handed over; leaves on its next update
  EATING = 10,         // eating
  EATINGFINISH = 11,   // done eating; pays once its table-mate is done too
  LEAVING = 12,        // walking out; removed at the exit
};

// The state's name as written ("ORDEREDWAITING"); "UNKNOWN" for a value outside 0-12.
const char* CustomerStateName(CustomerState state);

}  // namespace cafe
