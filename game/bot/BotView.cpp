/*
 * Copies the live world into plain values the bot can plan on: one function reads the café day,
 * two read the buttons and labels, and the small ones answer a single question each. Nothing is
 * kept between calls, so a snapshot is only as fresh as the call that made it. While the café is
 * read, the tables are copied before the cats, because a cat's table is stored as an index into
 * the tables already copied. Such an index is good only within its own snapshot.
 */
#include "game/bot/BotView.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/customers/CafeLooks.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGroup.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/Arrow.h"
#include "game/day/LevelManager.h"
#include "game/menus/PauseBehavior.h"
#include "game/navigation/Unit.h"
#include "game/service/FoodItem.h"
#include "game/service/Money.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "game/service/TicketSpawner.h"
#include "game/service/TrashCan.h"

namespace cafe {
namespace {

engine::Vector2 Flat(engine::Vector3 p) {
  return {p.x, p.y};
}

// Folds the finer states of a cat into the few looks the planner tells apart. A state not listed
// falls to LEAVING, for which PlanErrand offers no errand.
CatActivity ActivityOf(const Customer& cat) {
  switch (cat.state) {
    case CustomerState::QUEUEENTER:
    case CustomerState::QUEUEWAITING:
      // A cat handed its table leaves the line on its next step.
      return cat.table ? CatActivity::WALKING : CatActivity::LINE;
    case CustomerState::QUEUEWALKING:
      return CatActivity::WALKING;
    case CustomerState::SEATED:
    case CustomerState::WAVINGREADING:
    case CustomerState::WAVINGSTART:
      return CatActivity::READING;
    case CustomerState::WAVING:
      return CatActivity::WAVING;
    case CustomerState::ORDERED:
    case CustomerState::ORDEREDWAITING:
      return CatActivity::WAITING;
    case CustomerState::EATINGSTART:
    case CustomerState::EATING:
    case CustomerState::EATINGFINISH:
      return CatActivity::EATING;
    case CustomerState::LEAVING:
    default:
      return CatActivity::LEAVING;
  }
}

// The fill of the meter over the cat's head, while it shows.
float MeterFill(const Customer& cat) {
  const auto* meter = cat.gameObject->GetComponentInChildren<PatienceMeter>(true);
  // -1 for a hidden meter must stay distinct from 0 for an empty one: the planner reads a negative
  // fill as half patience, but 0 as none left.
  if (!meter || !meter->fill || !meter->gameObject->ActiveInHierarchy()) return -1;
  const auto* bar = meter->gameObject->GetComponent<engine::SpriteRenderer>();
  if (bar && !bar->enabled) return -1;
  // The bar's x scale is measured against its full width, so a scale of 3 on a width of 4 gives
  // 0.75. A width of zero or less is replaced by 1 to keep the division valid.
  const float width = meter->fullWidth > 0 ? meter->fullWidth : 1;
  return std::clamp(meter->fill->transform.localScale.x / width, 0.0f, 1.0f);
}

std::string ParentName(const engine::GameObject& object) {
  const engine::Transform* parent = object.transform.Parent();
  return parent ? parent->gameObject->name : "";
}

}  // namespace

CafeView SeeCafe() {
  CafeView view;
  LevelManager* day = LevelManager::Instance.Get();
  Player* waiter = Player::Instance.Get();
  // The view returned here holds only defaults, among them `open` as true, so a caller has to test
  // `present` before using the rest.
  if (!day || !waiter || !day->DayStarted()) return view;
  view.present = true;
  view.paused = PauseBehavior::isPaused;
  view.waiter = Flat(waiter->transform->Position());
  view.walking = waiter->unit && waiter->unit->followingPath;
  // The dishes drawn in its hands (the game's per-hand answer skips a dish left in the second
  // hand once the first is empty).
  for (const engine::GameObject* dish : waiter->ReturnItem()) {
    if (const auto* food = dish->GetComponent<FoodItem>()) view.hands.push_back(food->id);
  }
  // Holding one dish with a maxHold of 2 leaves 1. The floor at 0 matters because PlanErrand tests
  // for exactly 0 to recognise full hands.
  view.handsFree = std::max(0, waiter->maxHold - static_cast<int>(view.hands.size()));
  view.timeLeft = day->timeOpen;
  view.open = day->cafeOpen;

  for (const auto& ref : day->tableList) {
    Table* table = ref.Get();
    // Skipped entries shift the later ones, so an index in view.tables may differ from the one in
    // tableList. Cats are therefore matched to tables by pointer below.
    if (!table) continue;
    TableSeen seen;
    seen.who = table;
    seen.at = Flat(table->transform->Position());
    seen.taken = table->filled;
    for (const auto& money : table->payments) {
      if (const Money* m = money.Get(); m && m->gameObject->ActiveInHierarchy())
        seen.money.push_back(Flat(m->transform->Position()));
    }
    view.tables.push_back(std::move(seen));
  }

  // The cats in the room are the ones the day has let in (a cat registers on its first frame).
  for (const auto& ref : day->customersList) {
    Customer* cat = ref.Get();
    if (!cat || !cat->gameObject->ActiveInHierarchy()) continue;
    CatSeen seen;
    seen.who = cat;
    seen.at = Flat(cat->transform->Position());
    seen.look = ActivityOf(*cat);
    // Until the cat's look is WAITING the dish stays -1, so the planner cannot act on an order
    // that is not yet drawn.
    if (seen.look == CatActivity::WAITING) seen.dish = cat->orderID;
    seen.patience = MeterFill(*cat);
    seen.angry = cat->angryIcon && cat->angryIcon->ActiveInHierarchy();
    // The index stays -1 when the cat has no table or its table was not copied, and the planner
    // counts a waiting cat only from index 0 up.
    if (const Table* table = cat->table.Get()) {
      for (size_t i = 0; i < view.tables.size(); ++i) {
        if (view.tables[i].who.Get() == table) seen.table = static_cast<int>(i);
      }
    }
    view.cats.push_back(std::move(seen));
  }

  for (const auto& ref : day->foodItemList) {
    FoodItem* dish = ref.Get();
    // Only dishes that can be picked up now are listed, so the planner's test for a full counter
    // compares these alone with the slots.
    if (!dish || !dish->Selectable || !dish->gameObject->ActiveInHierarchy()) continue;
    view.counter.push_back({dish, Flat(dish->transform->Position()), dish->id});
  }
  // Without an OrderManager the slots stay 0, which PlanErrand takes as a counter that is never
  // blocked.
  if (const OrderManager* kitchen = OrderManager::Instance.Get())
    view.counterSlots = static_cast<int>(kitchen->orderPositions.size());
  if (const TicketSpawner* rail = TicketSpawner::Instance.Get()) view.tickets = rail->ticketQueue.Count();
  if (const auto* bin = engine::World::Current().FindObjectOfType<TrashCan>()) {
    view.hasBin = true;
    view.bin = Flat(bin->transform->Position());
  }
  if (const Arrow* arrow = engine::World::Current().FindObjectOfType<Arrow>(); arrow && arrow->Shown()) {
    view.arrowShown = true;
    // The arrow hangs above its subject, so its offset is taken off: an arrow at y 30 with an
    // offset of 12 points at y 18.
    view.arrowAt = Flat(arrow->transform->Position()) - engine::Vector2{0, arrow->offset};
  }
  if (const CustomerSpawner* door = CustomerSpawner::Instance.Get()) {
    view.groupsInLine = door->CustomerQueueCount();
    if (view.groupsInLine > 0) {
      // The front group's size stays 0 if its reference is empty, even though the line is counted
      // as occupied.
      if (const auto* front = door->customerGroupQueue.At(0); front && front->Get())
        view.frontGroupSize = front->Get()->Count;
    }
  }
  return view;
}

std::vector<ButtonSeen> SeeButtons() {
  std::vector<ButtonSeen> out;
  for (engine::Button* button : engine::World::Current().FindObjectsOfType<engine::Button>()) {
    const auto* element = button->GetComponent<engine::UiElement>();
    if (!element || !button->enabled) continue;
    ButtonSeen seen;
    seen.who = button;
    seen.name = button->gameObject->name;
    seen.card = ParentName(*button->gameObject);
    if (const auto* text = button->gameObject->GetComponentInChildren<engine::UiText>())
      seen.caption = text->text;
    const engine::ScreenRect r = element->Rect();
    seen.centre = {r.x + r.w / 2, r.y + r.h / 2};
    // A button that is greyed or has almost no area is still listed, with `reachable` left false,
    // so its caption can be read though FindButton passes over it.
    if (button->interactable && r.w > 1 && r.h > 1) {
      const engine::UiElement* top = engine::UiSystem::ElementAt(seen.centre);
      // The topmost element may be a child of the button, such as its caption, so the hit is
      // traced up to the button that owns it. Anything foreign on top leads to another button or
      // none.
      seen.reachable = top && top->gameObject->GetComponentInParent<engine::Button>() == button;
    }
    out.push_back(std::move(seen));
  }
  return out;
}

std::vector<TextSeen> SeeTexts() {
  std::vector<TextSeen> out;
  for (const engine::UiText* text : engine::World::Current().FindObjectsOfType<engine::UiText>()) {
    if (text->text.empty()) continue;
    out.push_back({text->gameObject->name, ParentName(*text->gameObject), text->text});
  }
  return out;
}

// The result points into the caller's vector, so that vector must outlive it and stay unchanged.
// An empty `card` matches every card.
const ButtonSeen* FindButton(const std::vector<ButtonSeen>& buttons, const std::string& caption,
                             const std::string& card) {
  for (const ButtonSeen& b : buttons) {
    if (b.reachable && b.caption == caption && (card.empty() || b.card == card)) return &b;
  }
  return nullptr;
}

int MoneyIn(const std::string& text, int otherwise) {
  const size_t digit = text.find_first_of("0123456789");
  if (digit == std::string::npos) return otherwise;
  long value = 0;
  // The cast is needed because isdigit is undefined for negative values, which bytes of accented
  // letters can be where char is signed.
  for (size_t i = digit; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > 1'000'000'000) return otherwise;
  }
  // Only a minus before the first digit counts: in "-$5" it stands at 0 and the digit at 2, giving
  // -5. With no minus, find returns npos, which is never below `digit`.
  const bool negative = text.find('-') < digit;
  return static_cast<int>(negative ? -value : value);
}

bool SeeWaiterWalking() {
  const Player* waiter = Player::Instance.Get();
  // With no waiter or no unit this is false, the same answer as for one standing still.
  return waiter && waiter->unit && waiter->unit->followingPath;
}

// Differs from the `present` flag of SeeCafe on a paused day: that stays true with `paused` set,
// while this turns false.
bool SeeCafeDay() {
  const LevelManager* day = LevelManager::Instance.Get();
  return day && day->DayStarted() && Player::Instance && !PauseBehavior::isPaused;
}

// Expects a screen point, so a plan's points, which are world positions, have to be converted
// first.
bool OverUi(engine::Vector2 screen) {
  return engine::UiSystem::IsOverUi(screen);
}

}  // namespace cafe
