// What the bot sees: a snapshot of the screen as a player reads it, taken before each of its
// decisions. In a café: the waiter and the dishes in its hands, every cat with what its look
// says it is doing (in the line, reading the menu, waving, waiting for the dish drawn in its
// bubble, eating) and how full its patience meter is, the tables with the money on them, the
// dishes on the counter, the tickets on the rail, the bin and the clock. On every screen: the
// buttons that are shown, with their captions, where they are drawn and whether a finger on them
// would reach them (nothing drawn over them, not greyed), and the texts that are shown. It reads
// what is drawn (objects that are shown, their pictures, places and labels), never bookkeeping a
// player cannot see.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}  // namespace engine

namespace cafe {

class Customer;
class FoodItem;
class Table;

// What a cat is doing, as its look shows it.
enum class CatActivity {
  LINE,     // standing in the line at the door
  WALKING,  // on its way to a seat
  READING,  // reading the menu (the plain bubble)
  WAVING,   // waving for the waiter (the ready bubble)
  WAITING,  // its dish drawn in its bubble
  EATING,
  LEAVING,  // walking out
};

struct CatSeen {
  engine::Ref<Customer> who;  // which cat it is, so the bot can tell it from the others
  engine::Vector2 at;         // its feet
  CatActivity look = CatActivity::LINE;
  int dish = -1;        // the dish in its bubble while it waits for it
  float patience = -1;  // the patience meter's fill, 0-1; -1 while no meter shows
  bool angry = false;   // the anger symbol shows
  int table = -1;       // index into CafeView::tables once it walks to a seat or sits
};

struct TableSeen {
  engine::Ref<Table> who;
  engine::Vector2 at;
  bool taken = false;                  // cats sit there or walk to it, or money lies on it
  std::vector<engine::Vector2> money;  // money pickups lying on it
};

struct DishSeen {
  engine::Ref<FoodItem> who;
  engine::Vector2 at;
  int id = 0;
};

struct CafeView {
  bool present = false;  // a café day is on the screen
  bool paused = false;   // the pause menu is shown
  // the waiter
  engine::Vector2 waiter;
  bool walking = false;
  std::vector<int> hands;  // the dishes carried, first hand first
  int handsFree = 0;
  // the room
  std::vector<CatSeen> cats;
  std::vector<TableSeen> tables;
  std::vector<DishSeen> counter;  // dishes landed on the counter
  int counterSlots = 0;           // places on the counter
  int tickets = 0;                // tickets on the rail: orders taken and not yet picked up
  engine::Vector2 bin;
  bool hasBin = false;
  int groupsInLine = 0;
  int frontGroupSize = 0;  // cats in the group at the front of the line
  float timeLeft = 0;      // on the clock
  bool open = true;        // the closing sign has not come down
  // the tutorial's arrow, while it shows: the point below it, where the thing it points at stands
  bool arrowShown = false;
  engine::Vector2 arrowAt;
};

struct ButtonSeen {
  engine::Ref<engine::Button> who;
  std::string name;        // the widget's own name ("Buy", "Café 2")
  std::string caption;     // the text on it
  std::string card;        // the name of what it sits on ("Furniture 1" for a card's "Buy")
  engine::Vector2 centre;  // screen pixels
  bool reachable = false;  // interactable and the topmost thing under its centre
};

struct TextSeen {
  std::string name;  // the label's own name ("Price")
  std::string card;  // the name of what it sits on
  std::string text;
};

// The café as it is drawn now (`present` is false outside a café day).
CafeView SeeCafe();
// Every button shown on the screen now, in the order the UI draws them.
std::vector<ButtonSeen> SeeButtons();
// Every text label shown on the screen now.
std::vector<TextSeen> SeeTexts();
// The first reachable button with this caption (on this card, when one is given), or null.
const ButtonSeen* FindButton(const std::vector<ButtonSeen>& buttons, const std::string& caption,
                             const std::string& card = "");
// The figure in a money text ("$130", "-$5", "Savings: 40"), or `otherwise` when it has none.
int MoneyIn(const std::string& text, int otherwise);
// Quick looks, for the frames between decisions: whether the waiter is walking, and whether a café
// day is on the screen and playing (not paused).
bool SeeWaiterWalking();
bool SeeCafeDay();
// Whether a tap at this screen point would land on the UI instead of the café floor.
bool OverUi(engine::Vector2 screen);

}  // namespace cafe
