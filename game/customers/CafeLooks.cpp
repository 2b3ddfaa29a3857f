#include "game/customers/CafeLooks.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "game/art/Art.h"
#include "game/customers/Customer.h"
#include "game/saves/Accessibility.h"
#include "game/service/FoodItem.h"

namespace cafe {

void CatLook::Start() {
  customer_ = GetComponentInParent<Customer>();
  renderer_ = GetComponent<engine::SpriteRenderer>();
}

void CatLook::Update() {
  Customer* customer = customer_.Get();
  engine::SpriteRenderer* renderer = renderer_.Get();
  if (!customer || !renderer) return;
  const bool mine = renderer->sprite == standard || renderer->sprite == reading || renderer->sprite == waving;
  if (!mine) return;  // the angry look, put on and taken off by the customer
  switch (customer->state) {
    case CustomerState::SEATED:
    case CustomerState::WAVINGREADING:
      renderer->sprite = reading;
      break;
    case CustomerState::WAVINGSTART:
    case CustomerState::WAVING:
      renderer->sprite = waving;
      break;
    default:
      renderer->sprite = standard;
  }
}

void PatienceMeter::Start() {
  customer_ = GetComponentInParent<Customer>();
}

void PatienceMeter::Update() {
  Customer* customer = customer_.Get();
  engine::GameObject* bar = fill.Get();
  if (!customer || !bar) return;
  // The stages that wait on the player, and the patience each one started with.
  float patience = 0;
  switch (customer->state) {
    case CustomerState::QUEUEWAITING:
      patience = customer->queuePatience;
      break;
    case CustomerState::WAVING:
      patience = customer->wavePatience;
      break;
    case CustomerState::ORDEREDWAITING:
      patience = customer->orderComplexity + customer->orderPatience;
      break;
    default:
      break;
  }
  const bool waiting = patience > 0 && customer->IsRoutineRunning(customer->timer);
  for (engine::SpriteRenderer* r : gameObject->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    r->enabled = waiting;
  }
  const bool colourSafe = Accessibility::ColourSafeCues();
  engine::SpriteRenderer* badge = cue.Get();
  if (badge) badge->enabled = waiting && colourSafe;
  if (!waiting) {
    stage_ = -1;
    level_ = -1;
    return;
  }
  stage_ = static_cast<int>(customer->state);
  patience_ = patience;
  // During the anger wait the countdown holds the grace period: the bar stays empty.
  const bool angry = customer->remainingTime == customer->angerThreshold;
  const float share = angry ? 0 : std::clamp(customer->remainingTime / patience_, 0.0f, 1.0f);
  // A cat facing left is mirrored, and its children with it: the fill still shortens to the left.
  const engine::Transform* holder = transform->Parent();
  const float mirrored = holder && holder->LossyScale().x < 0 ? -1.f : 1.f;
  bar->transform.localScale.x = fullWidth * std::max(share, 0.04f) * mirrored;
  bar->transform.localPosition.x = -fillLeft * mirrored;
  // Colour and a narrowing bar: green while calm, yellow under a half, red under a quarter; with
  // the colour-safe cues blue, orange and vermilion, and the level's badge beside the bar.
  level_ = share > kWorried ? 0 : share > kUrgent ? 1 : 2;
  if (auto* r = bar->GetComponent<engine::SpriteRenderer>())
    r->color = (colourSafe ? kColourSafeColours : kUsualColours)[static_cast<size_t>(level_)];
  bar->transform.localScale.y = share > kUrgent ? 1.0f : 0.7f;  // thinner when it is nearly out
  if (badge && colourSafe) {
    // Asked for only once the cues are on, so a café without them draws none of these sprites.
    static const engine::SpriteRef kBadges[] = {Art::Get("effect/cue/calm"), Art::Get("effect/cue/worried"),
                                                Art::Get("effect/cue/urgent")};
    badge->sprite = kBadges[level_];
    // The badge stays on the bar's left end too (the badge and the bar share their parent).
    badge->transform->localPosition.x = transform->localPosition.x - cueLeft * mirrored;
  }
}

void DishCue::Start() {
  food_ = GetComponent<FoodItem>();
}

bool DishCue::Shown() const {
  const engine::GameObject* badge = badge_.Get();
  return badge && badge->ActiveSelf();
}

void DishCue::Update() {
  const FoodItem* food = food_.Get();
  const bool show = food && food->selected && Accessibility::ColourSafeCues();
  if (show && !badge_) {
    engine::World::BuildScope scope(*gameObject->world);
    engine::GameObject* badge = gameObject->world->CreateGameObject("Chosen Cue", transform);
    badge->transform.localPosition = {0, kAbove, 0};
    auto* picture = badge->AddComponent<engine::SpriteRenderer>();
    picture->sprite = Art::Get("effect/cue/chosen");
    auto* behind = badge->AddComponent<DrawBehind>();
    behind->target = GetComponent<engine::SpriteRenderer>();
    behind->offset = 5;  // in front of the dish and its steam
    badge_ = badge;
  }
  if (engine::GameObject* badge = badge_.Get(); badge && badge->ActiveSelf() != show) badge->SetActive(show);
}

void DrawBehind::Update() {
  auto* own = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* front = target.Get(); own && front)
    own->sortingOrder = front->sortingOrder + offset;
}

void GoalAlertMotion::Update() {
  auto* element = GetComponent<engine::UiElement>();
  if (!element) return;
  if (lastFrame_ != engine::Time::frameCount - 1) elapsed_ = 0;  // just shown again
  lastFrame_ = engine::Time::frameCount;
  elapsed_ += engine::Time::deltaTime;
  const float down = std::min(elapsed_ / dropSeconds, 1.0f);
  const float up = std::clamp((elapsed_ - dropSeconds - holdSeconds) / dropSeconds, 0.0f, 1.0f);
  const float t = down - up;  // 0 away, 1 in place
  // Reduced motion: in place at once for the same time, then away.
  const float eased = Accessibility::ReducedMotion() ? (up >= 1 ? 0.f : 1.f) : t * t * (3 - 2 * t);
  element->position.y = hiddenY + (shownY - hiddenY) * eased;
  if (up >= 1) gameObject->SetActive(false);
}

}  // namespace cafe
