// The café on a phone: on a screen under 500 points tall (a phone held sideways), the things a
// player must read or tap, which are drawn for a desktop window, would be a dozen pixels across.
// There they are drawn larger: the cats' thought bubbles and the dishes in them, the patience
// meters, the dishes on the counter and the money on the tables. The café cannot be zoomed in
// instead, as all of its floor must fit across. Read when each of them is made, so a window
// resized during a day reaches the next cat, dish and coin.
#pragma once

namespace cafe::PhoneSize {

inline constexpr float kTallestPhone = 500;  // points: screens below this are phones
inline constexpr float kScale = 1.6f;        // how much larger they are drawn there

float Scale();  // kScale on a phone-sized screen now, 1 elsewhere

}  // namespace cafe::PhoneSize
