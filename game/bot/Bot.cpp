#include "game/bot/Bot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "game/customers/Customer.h"
#include "game/service/FoodItem.h"
#include "game/service/Table.h"

namespace cafe {
namespace {

constexpr int kTitleScene = 0, kEndScene = 4, kShopScene = 5;
constexpr double kNoWalkSeconds = 0.5;   // a tap that has not set the waiter walking by then did all it will
constexpr int kMissesBeforeRest = 4;     // errands on one target that change nothing before it rests
constexpr double kRestSeconds = 5;       // and how long it is then left alone
constexpr float kReadingSeconds = 1.2f;  // a first-time player reads a screen of buttons this long
constexpr double kGlanceSeconds = 0.1;   // between two looks over the whole screen
constexpr float kArrowReach = 20;        // world units: what lies this near the arrow's point is pointed at
constexpr double kOverlookedSeconds = 15;  // coins overlooked stay unseen about this long

bool IsCafe(int scene) {
  return scene >= 1 && scene <= 3;
}

// Whether any of the plan's points lies near the point the arrow shows.
bool Near(const CafePlan& plan, engine::Vector2 point) {
  return std::any_of(plan.points.begin(), plan.points.end(), [point](engine::Vector2 p) {
    return (p - point).Magnitude() <= kArrowReach;
  });
}

}  // namespace

BotPlayer::BotPlayer(BotOptions options) : options_(options), person_(options.skill, options.seed) {}

PlanStyle BotPlayer::Style() const {
  PlanStyle style;
  const float skill = person_.Skill();
  style.fetchTwo = skill >= 0.4f;
  style.urgencyWeight = 0.5f + 2.5f * skill;  // a beginner barely watches the meters
  style.clearCounter = skill >= 0.25f;
  return style;
}

float BotPlayer::Reaction() {
  return static_cast<float>(person_.ReactionSeconds());
}

bool BotPlayer::FittedOut(int cafe) const {
  const auto found = cheapestLeft_.find(cafe);
  return found != cheapestLeft_.end() && found->second == 0;
}

void BotPlayer::Frame() {
  // Its own clock runs in game time (a faster day is played faster), and on while the day is
  // paused, so that it can press "Resume".
  const double scale = engine::Time::timeScale > 0 ? engine::Time::timeScale : 1.0;
  clock_ += engine::Time::unscaledDeltaTime * scale;
  const int scene = engine::SceneManager::ActiveSceneIndex();
  // A café built anew is a day started: from the shop or the title, a retry, a replay, or the
  // day restarted from the pause menu (the same scene loaded again).
  const long long loaded = engine::SceneManager::ScenesLoaded();
  if (loaded != scenesLoaded_ && IsCafe(scene)) {
    ++daysPlayed_;
    if (options_.practice) person_.Practise(daysPlayed_);
  }
  scenesLoaded_ = loaded;
  if (scene != scene_) {
    scene_ = scene;
    pending_.reset();
    misses_.clear();
    resting_.clear();
    sawNothing_ = true;
    readyAt_ = clock_ + Reaction() + kReadingSeconds * (1 - person_.Skill());
    if (IsCafe(scene)) cafe_ = scene;
  }
  if (SeeCafeDay()) {
    CafeFrame();
  } else {
    MenuFrame(scene);
  }
}

// ---- the café ----

uint64_t BotPlayer::TargetOf(const CafeView& view, const CafePlan& plan) const {
  if (plan.table >= 0 && plan.table < static_cast<int>(view.tables.size())) {
    if (const Table* table = view.tables[static_cast<size_t>(plan.table)].who.Get())
      return table->gameObject->Serial();
  }
  if (plan.dish >= 0 && plan.dish < static_cast<int>(view.counter.size())) {
    if (const FoodItem* dish = view.counter[static_cast<size_t>(plan.dish)].who.Get())
      return dish->gameObject->Serial();
  }
  return static_cast<uint64_t>(plan.errand);
}

uint64_t BotPlayer::Outcome(const CafeView& view, const CafePlan& plan) {
  // What a person watches for: the dishes in hand, and at the table the cats' looks and its money.
  uint64_t seen = view.hands.size() * 1000003u;
  if (plan.table >= 0 && plan.table < static_cast<int>(view.tables.size())) {
    seen = seen * 31 + view.tables[static_cast<size_t>(plan.table)].money.size();
    for (const CatSeen& cat : view.cats) {
      if (cat.table == plan.table) seen = seen * 31 + static_cast<uint64_t>(cat.look);
    }
  }
  return seen;
}

void BotPlayer::CafeFrame() {
  if (pending_) {
    Pending& errand = *pending_;
    const bool walking = SeeWaiterWalking();
    if (walking) errand.walked = true;
    const bool over = errand.walked ? !walking : clock_ - errand.at > kNoWalkSeconds;
    if (!over) {
      if (clock_ < nextTapAt_ || clock_ < lookAt_) return;
      lookAt_ = clock_ + kGlanceSeconds;
      if (errand.retap) {
        // The seating tap cleared the waiter's target: the same spot again keeps it.
        size_t tapped = 0;
        if (TapWorld(errand.plan, errand.point, &tapped)) errand.retap = false;
        return;
      }
      // A planner seats the next group on the way instead of after.
      if (person_.Skill() >= 0.6f && errand.walked) {
        const CafePlan seat = PlanSeat(SeeCafe());
        size_t tapped = 0;
        if (seat.errand == Errand::SEAT && TapWorld(seat, 0, &tapped)) errand.retap = true;
      }
      return;
    }
    // An errand that changed nothing may have hit the wrong thing, or the waiter may have stopped
    // short: next time a step aside first, then the next spot. Too many, and the target rests.
    if (Outcome(SeeCafe(), errand.plan) == errand.before) {
      if (++misses_[errand.target] >= kMissesBeforeRest) {
        resting_[errand.target] = clock_ + kRestSeconds;
        misses_.erase(errand.target);
      }
    } else {
      misses_.erase(errand.target);
    }
    pending_.reset();
    readyAt_ = clock_ + Reaction();
    return;
  }
  if (clock_ < readyAt_ || clock_ < nextTapAt_ || clock_ < lookAt_) return;
  lookAt_ = clock_ + kGlanceSeconds;
  const CafeView view = SeeCafe();
  PlanStyle style = Style();
  style.allowed = [this, &view](const CafePlan& p) {
    const auto rest = resting_.find(TargetOf(view, p));
    return rest == resting_.end() || rest->second <= clock_;
  };
  // A first-timer does only what the tutorial's arrow points at while it shows.
  const bool arrow = person_.FollowsTheArrow() && view.arrowShown;
  CafePlan plan = arrow ? PlanSeat(view, view.arrowAt) : PlanSeat(view);
  if (arrow && plan.errand != Errand::NONE && !Near(plan, view.arrowAt)) plan = {};
  if (arrow) {
    style.allowed = [allowed = style.allowed, &view](const CafePlan& p) {
      return allowed(p) && Near(p, view.arrowAt);
    };
  }
  if (plan.errand == Errand::NONE) plan = PlanErrand(view, style);
  if (plan.errand == Errand::NONE) {
    sawNothing_ = true;
    return;
  }
  if (sawNothing_) {
    // Something new to do: a person needs a moment to notice it.
    sawNothing_ = false;
    readyAt_ = clock_ + Reaction();
    return;
  }
  const uint64_t target = TargetOf(view, plan);
  const int missed = misses_.contains(target) ? misses_[target] : 0;
  if (missed > 0 && plan.errand != Errand::SEAT && nudged_ != target) {
    // The mover takes no second request for the spot it was last sent to: a tap on the waiter
    // itself (a walk to where it stands) clears that, and the errand's tap follows.
    nudged_ = target;
    TapWorld({Errand::NONE,
              -1,
              -1,
              {view.waiter + engine::Vector2{0, 5}, view.waiter + engine::Vector2{0, 2}},
              "step aside"},
             0, nullptr);
    return;
  }
  nudged_ = 0;
  if (Slipped(view, plan)) return;
  const size_t first = static_cast<size_t>(missed) % std::max<size_t>(1, plan.points.size());
  size_t tapped = 0;
  if (!TapWorld(plan, first, &tapped)) {
    ++misses_[target];
    return;
  }
  const uint64_t before = Outcome(view, plan);
  if (plan.errand == Errand::SEAT) {
    // Seating sends nobody walking: the next decision follows at the tapping pace.
    return;
  }
  pending_ = Pending{plan, target, clock_, false, false, tapped, before};
}

bool BotPlayer::Slipped(const CafeView& view, CafePlan& plan) {
  if (plan.why == std::string("collect the money") && person_.OverlooksCoins()) {
    // The coins go unseen for a while: the table is left alone, nothing is tapped.
    resting_[TargetOf(view, plan)] = clock_ + kOverlookedSeconds * (0.5 + person_.Uniform());
    return true;
  }
  if (plan.errand == Errand::PICKUP && view.counter.size() > 1 && person_.PicksTheWrongDish()) {
    // The dish beside the one meant: a carried dish nobody waits for goes to the bin later.
    const size_t other = (static_cast<size_t>(plan.dish) + 1) % view.counter.size();
    plan.dish = static_cast<int>(other);
    plan.points = {view.counter[other].at, view.counter[other].at + engine::Vector2{0, 2}};
  }
  return false;
}

bool BotPlayer::TapWorld(const CafePlan& plan, size_t firstPoint, size_t* tapped) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera || plan.points.empty()) return false;
  for (size_t k = 0; k < plan.points.size(); ++k) {
    const size_t i = (firstPoint + k) % plan.points.size();
    const engine::Vector2 world = plan.points[i];
    const engine::Vector3 screen = camera->WorldToScreenPoint({world.x, world.y, 0});
    const engine::Vector2 at{screen.x, screen.y};
    const bool onScreen = at.x >= 0 && at.y >= 0 && at.x < engine::Camera::ScreenWidth() &&
                          at.y < engine::Camera::ScreenHeight();
    if (!onScreen || OverUi(at)) continue;
    if (tapped) *tapped = i;
    TapScreen(at, plan.why);
    return true;
  }
  return false;
}

void BotPlayer::TapScreen(engine::Vector2 screen, const std::string& why) {
  engine::Input::InjectTap(person_.Landing(screen, static_cast<float>(engine::Camera::ScreenWidth())));
  ++taps_;
  intent_ = why;
  nextTapAt_ = clock_ + person_.TapGapSeconds();
}

// ---- the screens of buttons ----

void BotPlayer::MenuFrame(int scene) {
  if (clock_ < readyAt_ || clock_ < nextTapAt_ || clock_ < lookAt_) return;
  lookAt_ = clock_ + kGlanceSeconds;
  const std::vector<ButtonSeen> buttons = SeeButtons();
  const ButtonSeen* choice = ChooseButton(scene, buttons);
  if (!choice) return;
  TapScreen(choice->centre, "press " + (choice->caption.empty() ? choice->name : choice->caption));
  // The screen answers the tap (a page opens, a price goes): look again after reading it.
  readyAt_ = clock_ + Reaction() + 0.3;
}

const ButtonSeen* BotPlayer::ChooseButton(int scene, const std::vector<ButtonSeen>& buttons) {
  if (IsCafe(scene)) {  // the pause menu, or the help (a stray tap on its button)
    if (const ButtonSeen* resume = FindButton(buttons, "Resume")) return resume;
    return FindButton(buttons, "Close");
  }
  if (scene == kTitleScene) {
    if (const ButtonSeen* b = FindButton(buttons, "Continue")) return b;
    if (const ButtonSeen* b = FindButton(buttons, "New Game")) return b;
    return FindButton(buttons, "Open the café");
  }
  if (scene == kEndScene) {
    if (const ButtonSeen* retry = FindButton(buttons, "Restart Day")) return retry;
    const ButtonSeen* next = FindButton(buttons, "Next Day");
    if (!next) return nullptr;
    if (!options_.shop) return next;
    int savings = 0;
    for (const TextSeen& text : SeeTexts()) {
      if (text.name == "Savings Text") savings = MoneyIn(text.text, 0);
    }
    // Off to the shop when it has never looked there, or when the savings now cover something.
    const auto cheapest = cheapestLeft_.find(cafe_);
    bool worthIt = cheapest == cheapestLeft_.end() || (cheapest->second > 0 && savings >= cheapest->second);
    if (options_.buyCafes && FittedOut(cafe_) && nextCafePrice_ > 0 && savings >= nextCafePrice_)
      worthIt = true;
    const ButtonSeen* shop = FindButton(buttons, "Shop");
    return worthIt && shop ? shop : next;
  }
  if (scene == kShopScene) return ChooseInShop(buttons);
  return nullptr;
}

const ButtonSeen* BotPlayer::ChooseInShop(const std::vector<ButtonSeen>& buttons) {
  const std::vector<TextSeen> texts = SeeTexts();
  if (const ButtonSeen* start = FindButton(buttons, "Start day")) {
    // The café's own page: buy what the savings cover, furniture first, then skates, in order.
    for (const char* row : {"Furniture", "Skates"}) {
      for (const ButtonSeen& b : buttons) {
        if (b.reachable && b.caption == "Buy" && b.card.starts_with(row)) return &b;
      }
    }
    // Nothing more it can afford: remember what is left, then open the day.
    int cheapest = 0;
    for (const TextSeen& text : texts) {
      const bool item = text.card.starts_with("Furniture") || text.card.starts_with("Skates");
      if (!item || text.name != "Price") continue;
      const int price = MoneyIn(text.text, 0);
      if (price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
    }
    if (cafe_ > 0) cheapestLeft_[cafe_] = cheapest;
    return start;
  }
  // The list of cafés: the next café's price, and its purchase once this café is fitted out. A page
  // coming or going (the café's page fading out after "Start day") shows no café's card: nothing
  // is read from it.
  const bool listShown = std::any_of(buttons.begin(), buttons.end(), [](const ButtonSeen& b) {
    return b.reachable && b.name.starts_with("Café");
  });
  if (!listShown) return nullptr;
  nextCafePrice_ = 0;
  for (const TextSeen& text : texts) {
    if (text.card.starts_with("Café") && text.name == "Price") {
      const int price = MoneyIn(text.text, 0);
      if (price > 0 && (nextCafePrice_ == 0 || price < nextCafePrice_)) nextCafePrice_ = price;
    }
  }
  // Only once it knows its own café is fitted out: a game continued from the title first plays.
  if (options_.buyCafes && cafe_ > 0 && FittedOut(cafe_)) {
    for (const ButtonSeen& b : buttons) {
      if (b.reachable && b.caption == "Buy" && b.card.starts_with("Café")) {
        // Bought, that café is the one it plays from now on.
        cafe_ = MoneyIn(b.card, cafe_);
        return &b;
      }
    }
  }
  // Open the café it plays; not knowing it, the newest one it owns.
  const ButtonSeen* newest = nullptr;
  for (const ButtonSeen& b : buttons) {
    if (!b.reachable || !b.name.starts_with("Café")) continue;
    if (MoneyIn(b.name, 0) == cafe_) return &b;
    newest = &b;
  }
  return newest;
}

// ---- the component ----

void Bot::Update() {
  if (!player_) player_.emplace(BotOptions{skill, seed, shop, buyCafes});
  player_->Frame();
}

}  // namespace cafe
