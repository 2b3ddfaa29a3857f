#include "game/day/Arrow.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customers/Customer.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/service/ScoreManager.h"
#include "game/presentation/LerpPos.h"
#include "game/service/FoodItem.h"
#include "game/service/Player.h"
#include "game/service/Table.h"

namespace cafe {
namespace {

constexpr int32_t kTableStep = 0;
constexpr int32_t kBubbleStep = 1;
constexpr int32_t kFoodStep = 2;
constexpr int32_t kCustomerStep = 3;
constexpr int32_t kMoneyStep = 4;

// The screen's line at each step: what to tap while the arrow shows it, and what the café is
// waiting for while there is nothing to tap yet.
struct StepLines {
  const char* tap;
  const char* wait;
};
constexpr StepLines kLines[] = {
    {"Tap the table to seat your first guest", "Your first guest is coming in…"},
    {"Tap the waving cat to take its order", "Your guest is reading the menu…"},
    {"Tap the dish on the counter to pick it up", "The kitchen is cooking the dish…"},
    {"Tap the cat to serve its dish", "Tap the cat to serve its dish"},
    {"Tap the money to collect it", "Your guest is eating…"},
};

constexpr float kLightSize = 1.6f;  // the light behind a target, by the target's larger side
constexpr float kTipGap = 0;        // between the arrow's tip at rest and the top of its target

// Where an object's picture is drawn: its centre (whatever the pivot, mirrored or not), its size
// and its draw order; none without a picture.
struct PictureBox {
  engine::Vector2 centre;
  engine::Vector2 size;
  int order = 0;
};
std::optional<PictureBox> PictureOf(const engine::GameObject& object) {
  const auto* picture = object.GetComponent<engine::SpriteRenderer>();
  if (!picture || !picture->sprite) return std::nullopt;
  const engine::Vector2 size = picture->WorldSize();
  const engine::Vector3 scale = object.transform.LossyScale();
  const engine::Vector2 pivot = picture->sprite->pivot;
  const engine::Vector3 at = object.transform.Position();
  return PictureBox{{at.x + (0.5f - pivot.x) * size.x * (scale.x < 0 ? -1.0f : 1.0f),
                     at.y + (0.5f - pivot.y) * size.y * (scale.y < 0 ? -1.0f : 1.0f)},
                    size,
                    picture->sortingOrder};
}

// The first customer seated at a table who is still there and not on the way out, or none.
Customer* FirstCustomer(const Table& table) {
  for (const engine::Ref<Customer>& entry : table.customers) {
    Customer* seated = entry.Get();
    if (seated && seated->state != CustomerState::LEAVING) return seated;
  }
  return nullptr;
}

}  // namespace

bool Arrow::tutorialSeen = false;

// ---- lifecycle ----

void Arrow::Start() {
  levelManager = LevelManager::Instance;
  scoreManager = ScoreManager::Instance;
  const LevelManager* day = levelManager.Get();
  if (!day || !day->playStarterCustomer) {
    // Not a slot's first day (or a day that never started): nothing to teach.
    ended_ = true;
    gameObject->world->Destroy(gameObject);
    return;
  }
  player = Player::Instance;
  lerping = GetComponentInChildren<LerpPos>(true);
  Show(false);
  // A first day played again, after a lost day, a restart or as a replay of the won day, need not
  // teach it all again.
  OpenHint(tutorialSeen || day->retriedDay || day->replayDay);
  tutorialSeen = true;
}

void Arrow::Update() {
  if (ended_) return;
  if (FollowedCustomerLeft()) ResetTutorial();
  // The bob never rests: a new rise starts as soon as the last one has come back down.
  if (LerpPos* bob = lerping.Get(); bob && bob->lerpState == LerpStatePos::NONE)
    bob->lerpState = LerpStatePos::UP;
  TakeStep();
  if (engine::UiText* line = hint.Get(); line && !ended_) line->text = HintLine();
}

void Arrow::TakeStep() {
  switch (currentPos) {
    case kTableStep:
      PointToTable();
      break;
    case kBubbleStep:
      PointToBubble();
      break;
    case kFoodStep:
      // The dish is found by its id, not by a tag of its own, so this step points by itself.
      HandleFoodItem();
      PointToFood();
      return;
    case kCustomerStep:
      PointToCustomer();
      break;
    case kMoneyStep:
      PointToMoney();
      break;
    default:
      EndTutorial();
      break;
  }
  Point();
}

// ---- the tutorial ----

void Arrow::ResetTutorial() {
  // Once the starter customer has eaten, its money is all that is left to teach, and the
  // customer walking out is the normal end of its visit.
  if (currentPos == kMoneyStep) return;
  customer.Reset();
  if (currentPos != kTableStep) EnterStep(kTableStep);
}

void Arrow::SkipTutorial() {
  GameTrace::Emit("tutorial_skipped");
  EndTutorial();
}

std::string Arrow::HintLine() const {
  if (currentPos < kTableStep || currentPos > kMoneyStep) return {};
  const StepLines& lines = kLines[currentPos];
  if (Shown()) return lines.tap;
  const Customer* followed = customer.Get();
  // Seated by the tap but still on its way from the line: not reading yet.
  if (currentPos == kBubbleStep && followed && followed->state < CustomerState::WAVINGREADING)
    return "Your guest is walking to the table…";
  // The money on its way to the counter: the lesson is over but for its arrival.
  if (currentPos == kMoneyStep && (!followed || followed->state != CustomerState::EATING)) return "Well done!";
  return lines.wait;
}

bool Arrow::Shown() const {
  const engine::Transform* picture = transform->ChildCount() > 0 ? transform->Children().front() : nullptr;
  const auto* sprite = picture ? picture->gameObject->GetComponent<engine::SpriteRenderer>() : nullptr;
  return sprite && sprite->enabled;
}

// ---- one frame of each step ----

void Arrow::PointToTable() {
  // The customer the player has just seated is the first one at the first filled table. A table
  // can be filled with nobody at it (money still lying there, or a seating whose group has gone),
  // and then there is nobody to follow yet.
  for (const engine::Ref<Table>& entry : tables) {
    const Table* table = entry.Get();
    if (!table || !table->filled) continue;
    Customer* seated = FirstCustomer(*table);
    if (!seated) continue;
    customer = seated;
    foodItemID = seated->orderID;
    EnterStep(kBubbleStep);
    return;
  }
  Show(false);
}

void Arrow::PointToBubble() {
  const Customer* followed = customer.Get();
  if (followed && followed->state == CustomerState::ORDEREDWAITING) EnterStep(kFoodStep);
}

void Arrow::HandleFoodItem() {
  // Any dish with the followed order will do, whoever it was cooked for.
  for (engine::GameObject* dish : gameObject->world->FindGameObjectsWithTag("Food")) {
    const FoodItem* food = dish->GetComponent<FoodItem>();
    if (!food || food->id != foodItemID) continue;
    objectToPointTo = dish;
    PointTo();
    return;
  }
  Show(false);  // none on the counter yet
}

void Arrow::PointToFood() {
  const Player* waiter = player.Get();
  if (!waiter || waiter->currentHold < 1) return;
  if (waiter->GetHoldingOrderID(0) == foodItemID || waiter->GetHoldingOrderID(1) == foodItemID)
    EnterStep(kCustomerStep);
}

void Arrow::PointToCustomer() {
  const Customer* followed = customer.Get();
  if (followed && followed->state == CustomerState::EATING) EnterStep(kMoneyStep);
}

void Arrow::PointToMoney() {
  const ScoreManager* score = scoreManager.Get();
  if (score && score->score > 0) EndTutorial();
}

void Arrow::PointTo() {
  const engine::GameObject* target = objectToPointTo.Get();
  if (!target) {
    Show(false);
    return;
  }
  offset = OffsetOver(*target);
  const engine::Vector3 at = target->transform.Position();
  transform->localRotation = {};
  transform->SetPosition({at.x, at.y + offset, 0});
  if (const engine::GameObject* cat = CatPointedAt(); cat && TouchesWhatToKeepClearOf()) PointUpAt(*cat, at);
  Show(true);
  LightTarget(*target);
}

// ---- helpers ----

void Arrow::Point() {
  if (currentPos == kFoodStep) {
    // Just entered: hidden until the matching dish is found next frame.
    Show(false);
    return;
  }
  engine::GameObject* target = nullptr;
  if (currentPos == kTableStep) {
    // By the list of tables, not the tag: the bin is tagged "Table" too, to be sorted like
    // furniture, and a table already taken is no place to seat anyone.
    Table* table = FreeTable();
    target = table ? table->gameObject : nullptr;
  } else if (currentPos > kTableStep && currentPos < static_cast<int32_t>(pointObjects.size())) {
    target = gameObject->world->FindWithTag(pointObjects[static_cast<size_t>(currentPos)]);
  }
  objectToPointTo = target;
  if (target) {
    PointTo();
  } else {
    Show(false);
  }
}

Table* Arrow::FreeTable() const {
  for (const engine::Ref<Table>& entry : tables) {
    Table* table = entry.Get();
    if (table && !table->filled && table->gameObject->ActiveInHierarchy()) return table;
  }
  return nullptr;
}

void Arrow::Show(bool shown) {
  for (int child = 0; child < 2 && child < transform->ChildCount(); ++child) {
    if (auto* sprite = transform->GetChild(child)->gameObject->GetComponent<engine::SpriteRenderer>())
      sprite->enabled = shown;
  }
}

float Arrow::OffsetOver(const engine::GameObject& target) const {
  // The tip rests just over the top of the target's picture, whatever the picture's size and
  // pivot; over a customer, just over the top of its thought bubble (the highest thing over its
  // head, beside the meter), so the arrow stays low over the cat instead of over whatever stands
  // behind it.
  const engine::GameObject* top = &target;
  if (currentPos == kCustomerStep) {
    const Customer* followed = customer.Get();
    const engine::GameObject* bubble = followed ? followed->thoughtBubble.Get() : nullptr;
    if (!bubble) return kCustomerOffset;
    top = bubble;
  }
  const std::optional<PictureBox> box = PictureOf(*top);
  if (!box || transform->ChildCount() == 0) return kOffset;
  const LerpPos* bob = lerping.Get();
  const float tipAtRest = bob ? bob->startPos.y : transform->GetChild(0)->localPosition.y;
  return box->centre.y + box->size.y / 2 + kTipGap - tipAtRest - target.transform.Position().y;
}

const engine::GameObject* Arrow::CatPointedAt() const {
  if (currentPos != kBubbleStep && currentPos != kCustomerStep) return nullptr;
  const Customer* followed = customer.Get();
  const engine::SpriteRenderer* picture = followed ? followed->spriteRenderer.Get() : nullptr;
  return picture ? picture->gameObject : nullptr;
}

bool Arrow::TouchesWhatToKeepClearOf() const {
  const engine::GameObject* kept = keepClearOf.Get();
  if (!kept || transform->ChildCount() == 0) return false;
  const std::optional<PictureBox> arrow = PictureOf(*transform->GetChild(0)->gameObject);
  const std::optional<PictureBox> other = PictureOf(*kept);
  if (!arrow || !other) return false;
  const LerpPos* bob = lerping.Get();
  const float reach = bob ? std::abs(bob->changeByY) : 0;  // wherever the bob has it now
  return std::abs(arrow->centre.x - other->centre.x) < (arrow->size.x + other->size.x) / 2 &&
         std::abs(arrow->centre.y - other->centre.y) < (arrow->size.y + other->size.y) / 2 + reach;
}

void Arrow::PointUpAt(const engine::GameObject& cat, engine::Vector3 target) {
  const std::optional<PictureBox> box = PictureOf(cat);
  if (!box || transform->ChildCount() == 0) return;
  const LerpPos* bob = lerping.Get();
  const float tipAtRest = bob ? bob->startPos.y : transform->GetChild(0)->localPosition.y;
  // Turned over, the tip stands as far above the arrow's point as it stood below it.
  const float y = box->centre.y - box->size.y / 2 - kTipGap + tipAtRest;
  transform->localRotation = engine::Quaternion::Euler(0, 0, 180);
  transform->SetPosition({box->centre.x, y, 0});
  offset = y - target.y;
}

bool Arrow::TurnedOver() const {
  return std::abs(transform->localRotation.EulerZ()) > 90;
}

void Arrow::LightTarget(const engine::GameObject& target) {
  if (transform->ChildCount() < 2) return;
  engine::Transform* light = transform->GetChild(1);
  auto* lightSprite = light->gameObject->GetComponent<engine::SpriteRenderer>();
  if (!lightSprite || !lightSprite->sprite) return;
  const std::optional<PictureBox> box = PictureOf(target);
  if (!box) {
    lightSprite->enabled = false;
    return;
  }
  // Centred on the picture, just behind it.
  light->SetPosition({box->centre.x, box->centre.y, 0});
  const float side = kLightSize * std::max(box->size.x, box->size.y) / lightSprite->sprite->WorldSize().x;
  light->localScale = {side, side, 1};
  lightSprite->sortingOrder = box->order - 1;
}

void Arrow::OpenHint(bool offerSkip) {
  if (engine::GameObject* panel = hintPanel.Get()) panel->SetActive(true);
  if (engine::GameObject* skip = skipButton.Get()) skip->SetActive(offerSkip);
}

void Arrow::CloseHint() {
  if (engine::GameObject* panel = hintPanel.Get()) panel->SetActive(false);
  if (engine::GameObject* skip = skipButton.Get()) skip->SetActive(false);
}

void Arrow::EndTutorial() {
  if (ended_) return;
  ended_ = true;
  if (LevelManager* day = levelManager.Get()) day->playStarterCustomer = false;
  CloseHint();
  GameTrace::Emit("tutorial_done");
  gameObject->world->Destroy(gameObject);
}

void Arrow::EnterStep(int32_t step) {
  currentPos = step;
  nlohmann::ordered_json fields{{"step", step}};
  if (const Customer* followed = customer.Get()) fields["customer"] = followed->gameObject->Serial();
  GameTrace::Emit("tutorial", fields);
}

bool Arrow::FollowedCustomerLeft() const {
  // A customer whose object has gone has walked out as surely as one seen leaving.
  if (currentPos < kBubbleStep || currentPos > kCustomerStep) return false;
  const Customer* followed = customer.Get();
  return !followed || followed->state == CustomerState::LEAVING;
}

}  // namespace cafe
