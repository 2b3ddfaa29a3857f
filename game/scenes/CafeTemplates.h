// The templates of a café scene: what its kitchen, tables, door and score keeper make copies of
// while the day runs (a customer of each kind, each dish of the menu, a money pickup and the
// floating amount of its collection, an order ticket, the flying coin). Each is a builder that
// makes a fresh tree with its components' fields set, so every copy's references point into the
// copy.
#pragma once

#include "engine/core/Template.h"
#include "game/scenes/CafeLayout.h"

namespace cafe {

engine::Template CustomerTemplate(const CustomerKind& kind);
engine::Template DishTemplate(int cafe, int dish, int range);  // a dish of the café's art
engine::Template MoneyTemplate();
engine::Template TicketTemplate();
engine::Template MoneyGlitterTemplate();

}  // namespace cafe
