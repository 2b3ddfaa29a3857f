// The customer's life around its states: creation and first frame, the per-frame dispatch, the
// countdown, the look after every state change, the tap feedback and the end of its life.
#include "game/customers/Customer.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/customers/CustomerGroup.h"
#include "game/trace/GameTrace.h"
#include "game/customers/DayLedger.h"
#include "game/navigation/Unit.h"
#include "game/navigation/UnitController.h"
#include "game/presentation/LerpScale.h"
#include "game/saves/Accessibility.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"

namespace cafe {

namespace {
// Child `index` of an object, or null when it has none there (the transform logs that).
engine::GameObject* ChildObject(const engine::GameObject* object, int index) {
  engine::Transform* child = object->transform.GetChild(index);
  return child ? child->gameObject : nullptr;
}
void SetActiveIfPresent(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

// ---- creation, first frame, removal ----

void Customer::Awake() {
  UnitController* controller = UnitController::Instance.Get();
  if (!controller) {
    engine::Log::Write("Customer: no unit controller in the scene, so it cannot walk");
    return;
  }
  unit = controller->CreateUnit(gameObject)->GetComponent<Unit>();
}

void Customer::Start() {
  orderManager = OrderManager::Instance;
  levelManager = DayLedger::Instance;
  audioManager = AudioManager::Instance;
  player = Player::Instance;
  audioSource = GetComponent<engine::AudioSource>();
  lerping = GetComponent<LerpScale>();

  standardRig = ChildObject(gameObject, 0);
  eatingRig = ChildObject(gameObject, 1);
  angryIcon = ChildObject(gameObject, 2);
  thoughtBubble = ChildObject(gameObject, 3);
  SetActiveIfPresent(standardRig, true);
  SetActiveIfPresent(eatingRig, false);
  if (standardRig) {
    animator = standardRig->GetComponent<engine::Animator>();
    spriteRenderer = standardRig->GetComponent<engine::SpriteRenderer>();
  }
  if (spriteRenderer) originalSprite = spriteRenderer->sprite;

  const int menuLength = orderManager ? static_cast<int>(orderManager->Menu.size()) : 0;
  if (menuLength > 0) {
    orderID = engine::Random::Range(0, menuLength);
  } else {
    // Nothing can be cooked for it: it waits, grows angry and leaves like any unserved customer.
    engine::Log::Write("Customer: the kitchen has no menu, so there is nothing to order");
    orderID = -1;
  }

  state = CustomerState::QUEUEENTER;
  customerAngryState = false;
  if (unit) unit->movementSpeed = speed;
  if (levelManager) levelManager->AddCustomer(this);
  PatienceUpgrade(patienceIncrease);
  // Relaxed mode: each wait on the player (line, wave, dish) lasts half as long again, the
  // furniture's bonus included; ratings are shares of these, so they read the same. The end
  // screen marks the day.
  if (Accessibility::RelaxedMode()) {
    queuePatience *= Accessibility::kRelaxedPatience;
    wavePatience *= Accessibility::kRelaxedPatience;
    orderPatience *= Accessibility::kRelaxedPatience;
    Accessibility::NoteRelaxedCustomer();
  }
}

void Customer::OnDestroy() {
  if (levelManager) levelManager->RemoveCustomer(this);
  // A customer that got its table while already on its way out never left the table's list in
  // Leaving(); without this the table would stay taken all day.
  if (table) table->RemoveCustomer(this);
  if (unit) gameObject->world->Destroy(unit->gameObject);
}

// ---- every frame ----

void Customer::Update() {
  switch (state) {
    case CustomerState::QUEUEENTER:
      QueueEnter();
      break;
    case CustomerState::QUEUEWAITING:
      QueueWaiting();
      break;
    case CustomerState::QUEUEWALKING:
      QueueWalking();
      break;
    case CustomerState::SEATED:
      Seated();
      break;
    case CustomerState::WAVINGREADING:
      WavingReading();
      break;
    case CustomerState::WAVINGSTART:
      WavingStart();
      break;
    case CustomerState::WAVING:
      Waving();
      break;
    case CustomerState::ORDERED:
      Ordered();
      break;
    case CustomerState::ORDEREDWAITING:
      OrderedWaiting();
      break;
    case CustomerState::EATINGSTART:
      EatingStart();
      break;
    case CustomerState::EATING:
      Eating();
      break;
    case CustomerState::EATINGFINISH:
      EatingFinish();
      break;
    case CustomerState::LEAVING:
      Leaving();
      break;
    default:
      engine::Log::Write("NO STATE FOR CUSTOMER");
      break;
  }
  if (state != CustomerState::LEAVING) customerAngryState = false;
  if (animator && unit) animator->SetBool("Moving", unit->followingPath);
  if (!lerping || lerping->lerpState == LerpStateScale::NONE) {
    if (animator) animator->SetBool("Tapped", false);
    if (state == CustomerState::EATING && eatingRig) {
      if (auto* eatingAnimator = eatingRig->GetComponent<engine::Animator>())
        eatingAnimator->SetBool("Tapped", false);
    }
  }
}

// ---- state changes and the look ----

void Customer::SetState(CustomerState _state) {
  state = _state;
  ChangeAnimation();
  EmitState();
}

void Customer::ChangeAnimation() {
  SetActiveIfPresent(angryIcon, false);
  if (state != CustomerState::LEAVING) {
    if (animator) animator->SetBool("Angry", false);
    if (angrySprite) SetRigSprite(originalSprite);
  }
  engine::Animator* eatingAnimator = eatingRig ? eatingRig->GetComponent<engine::Animator>() : nullptr;
  switch (state) {
    case CustomerState::SEATED:
      if (animator) animator->SetBool("Sitting", true);
      break;
    case CustomerState::EATING:
      SetActiveIfPresent(eatingRig, true);
      if (spriteRenderer) spriteRenderer->enabled = false;
      if (eatingAnimator) eatingAnimator->SetBool("Eating", true);
      break;
    case CustomerState::EATINGFINISH:
      if (eatingAnimator) eatingAnimator->SetBool("Eating", false);
      SetActiveIfPresent(eatingRig, false);
      if (spriteRenderer) spriteRenderer->enabled = true;
      if (animator) animator->SetBool("Sitting", true);
      break;
    case CustomerState::LEAVING:
      if (spriteRenderer) spriteRenderer->enabled = true;
      if (animator) {
        animator->SetBool("Sitting", false);
        animator->SetBool("Moving", true);
      }
      break;
    default:
      break;
  }
}

void Customer::SetRigSprite(const engine::SpriteRef& sprite) {
  if (spriteRenderer) spriteRenderer->sprite = sprite;
}

void Customer::EmitState() const {
  const engine::Vector3 at = transform->Position();
  GameTrace::Emit(
      "state",
      {{"customer", gameObject->Serial()}, {"state", CustomerStateName(state)}, {"x", at.x}, {"y", at.y}});
}

// ---- taps ----

void Customer::CustomerFeeback() {
  // A cat still reading the menu is not ready to order: its menu shakes, whatever else the tap does.
  if (state == CustomerState::WAVINGREADING) {
    if (engine::GameObject* bubble = thoughtBubble.Get())
      if (auto* bubbleAnimator = bubble->GetComponent<engine::Animator>()) bubbleAnimator->SetTrigger("NotReady");
    GameTrace::Emit("not_ready", {{"customer", gameObject->Serial()}});
  }
  if (lerping && lerping->lerpState != LerpStateScale::NONE) return;
  if (state == CustomerState::QUEUEWALKING) return;
  if (lerping) {
    // SetScales grows each axis away from zero, so a customer mirrored to face left (negative x
    // scale) swells like one facing right instead of narrowing or flipping over.
    lerping->SetScales({transform->localScale.x, transform->localScale.y});
    lerping->lerpState = LerpStateScale::GROW;
  }
  if (audioSource && meowSFX) {
    audioSource->pitch = engine::Random::Range(0.7f, 1.3f);
    audioSource->PlayOneShot(meowSFX, static_cast<float>(AudioManager::sfxVolume) / 100.f);
  }
  if (animator) animator->SetBool("Tapped", true);
  if (state == CustomerState::EATING && eatingRig) {
    if (auto* eatingAnimator = eatingRig->GetComponent<engine::Animator>())
      eatingAnimator->SetBool("Tapped", true);
  }
}

// ---- moving and setters ----

void Customer::SetPosition(engine::Vector3 _position) {
  if (unit) unit->SetPosition(_position);
}

void Customer::Move(engine::Vector3 position) {
  if (unit) unit->RequestPath(position);
}

void Customer::AssignCustomerGroup(CustomerGroup* _customerGroup) {
  customerGroup = _customerGroup;
}

void Customer::SetGroupedCustomer(Customer* customer) {
  groupedCustomer = customer;
}

void Customer::AssignTable(Table* _table) {
  table = _table;
}

// ---- the countdown ----

void Customer::StartTimer(bool patience, float time) {
  if (timer) StopRoutine(timer);
  timer = StartRoutine(patience ? PatienceTimer(time) : Timer(time));
  // A countdown of 0 or less ends inside the call; the handle must then read empty too.
  if (!IsRoutineRunning(timer)) timer = {};
}

void Customer::StopTimer() {
  if (timer) StopRoutine(timer);
}

engine::Routine Customer::Timer(float time) {
  remainingTime = time;
  while (remainingTime > 0) {
    remainingTime -= engine::Time::deltaTime;
    co_await engine::NextFrame{};
  }
  timer = {};
}

}  // namespace cafe
