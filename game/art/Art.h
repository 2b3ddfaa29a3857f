// The café's picture catalogue: every sprite the scenes show, asked for by name, made on first
// request and kept for the life of the program. The art code here (emoji glyphs composed with cairo
// shapes) is the source; the build draws it all once into the art atlas (ArtAtlas.h), which the game
// reads from; only without a usable atlas (one line says why) does it draw at run time. Nothing
// is drawn at start-up or in static initialisers, so the first frame pays only for the sprites it
// shows. Unknown names log "Art not found: <name>" once and get a loud pink placeholder, never null.
// Safe to call from any thread.
//
// Names ("<c>" is a café 0-2, "<s>" a furniture set 0-2, numbers start at 0). The pivot (where the
// sprite sits on its object's position) is given after each group.
//   Customers, pivot at the feet (bottom centre), about 14 units tall; looks 0-6 are
//   😺 😸 😻 😾 🙀 🐈 🐈‍⬛:
//     cat/<look>/standard   cat/<look>/eating (bib and fork)   cat/<look>/angry (red, 💢)
//     cat/<look>/reading (holding the menu)   cat/<look>/waving (paw up)
//   Waiters 0-5 (chefs with skin tones; even numbers wear the coral look, odd the teal look),
//   pivot at the feet, about 16 units tall:
//     waiter/<n>/standard   waiter/<n>/portrait (head on the look's card, centred pivot)
//     waiter/background/0 | 1 (the even and odd card on its own)
//   Skates 0-8 (three per café: skate k of café c is 3c + k, as the waiter's skate number), centred:
//     skates/<n>
//   Dishes 0-5 of each café's menu, centred: dish/<c>/<i> (on its plate, about 5 units)
//     dish/<c>/<i>/small (the dish alone, about 3 units: thought bubble and ticket)
//   Money, centred: money/0 | 1 | 2 (💵 💰 💎, by rating low to high), money/coin (the flying coin),
//     money/label (the pill behind a floating "$12")
//   Kitchen: counter (warm wood, four slots; slot i is centred at x = (i + 0.5) / 4 of its width,
//     on the top surface 1.6 units below the top edge; pivot bottom centre), counter/slot,
//     bell (🔔, centred), ticket/rail (pivot top centre), ticket (paper with a dish slot; pivot
//     at the slot's centre), bin (🗑️, pivot bottom centre)
//   Furniture, pivot bottom centre: table/<c>/<s>, chair/<c>/<s> (faces right; mirror it with a
//     negative x scale for the chair on the right)
//   Rooms: room/<c>/floor (180 x 107 units, pivot bottom left at the floor's origin),
//     room/<c>/wall (180 x 28, pivot bottom left), room/<c>/window (clear panes; centred),
//     room/<c>/outside (drawn light so the day can tint it; centred, sized to sit behind the window)
//   Closing sign and fish clock: sign/open, sign/closed (pivot at the nail, top centre),
//     clock/face, clock/closed (the closing look), clock/hand (points up; pivot at its turning
//     point), clock/fill (disc over the dial), clock/fill/wedge (a 30° slice, pivot at the
//     dial's centre, pointing up and turning clockwise), all centred on the dial's centre
//   Thought bubbles, pivot at the slot where the dish (dish/<c>/<i>/small) goes:
//     bubble/reading (tiny menu), bubble/ready (🔔 and "!"), bubble/waiting (empty dish slot)
//   Effects, centred: effect/anger (💢), effect/steam, effect/dust, effect/smoke (💨),
//     effect/sparkle (✨), effect/bell-ring (drawn round the bell); the colour-safe cues, about 3
//     units: effect/cue/calm (circle), effect/cue/worried (triangle), effect/cue/urgent (diamond
//     with "!"), effect/cue/chosen (a tick); effect/walk-mark (a ring on the floor, 6 units)
//   UI, centred: ui/panel, ui/button/small | medium | large, ui/slider/track, ui/slider/knob,
//     ui/padlock (🔒), ui/equip-glow, ui/money-counter, ui/money-counter/goal, ui/goal-alert,
//     ui/tutorial-arrow (points down; pivot at its tip), ui/hint-bar, ui/star (a day's star earned),
//     ui/star/dim (one not earned), ui/title/0 | 1, ui/end/win/0 | 1,
//     ui/end/lose/0 | 1, ui/pause/0 | 1, ui/shop/<c>, ui/shop/list (screen backgrounds are
//     180 x 101 units, the screen's own width)
#pragma once

#include <string>
#include <vector>

#include "engine/render/Sprite.h"

namespace cafe {

class Art {
 public:
  static engine::SpriteRef Get(const std::string& name);  // built on first request, then shared
  static std::vector<std::string> Names();                // every name, grouped as above
  static engine::SpriteRef Placeholder();                 // what unknown names get
  // Made on a thread of the art's own, so they are ready before they are first shown.
  static void Prefetch(const std::vector<std::string>& names);
  static int DrawnCount();  // sprites made so far: each once, and only when first asked for
  // The sprite drawn by the art code now, neither cached nor from the atlas; nullptr for an unknown name.
  static engine::SpriteRef Draw(const std::string& name);
  // Every sprite drawn and written as the atlas into `folder`; false with the reason in `error`.
  static bool WriteAtlas(const std::string& folder, std::string* error);
  // Every sprite on one sheet, its name under it; false (one log line) when it cannot be written.
  static bool WriteArtSheet(const std::string& pngPath);
};

}  // namespace cafe
