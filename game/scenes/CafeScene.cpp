// The three cafés, built by one builder from each café's layout (assets/cafes/cafeN.csv): the room
// in the café's own colours, the counter with its kitchen and ticket rail, the bin, the tables, the
// door with its waiting line, the waiter, the day's managers and the screen's counters. A café
// whose layout is broken shows so in one line instead of half a café.
#include <string>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Color.h"
#include "game/art/Art.h"
#include "game/audio/AudioManagerBuilder.h"
#include "game/customers/CustomerSpawner.h"
#include "game/day/ActionController.h"
#include "game/day/Clock.h"
#include "game/day/ClosedSign.h"
#include "game/day/GameScreen.h"
#include "game/day/LevelManager.h"
#include "game/day/FloorFocus.h"
#include "game/day/WalkMark.h"
#include "game/service/ScoreManager.h"
#include "game/navigation/GridObject.h"
#include "game/navigation/SetLevelObstacles.h"
#include "game/navigation/UnitController.h"
#include "game/day/Arrow.h"
#include "game/day/LerpColor.h"
#include "game/presentation/BobRig.h"
#include "game/presentation/LerpPos.h"
#include "game/presentation/LerpScale.h"
#include "game/presentation/LetterBoxing.h"
#include "game/presentation/PopRig.h"
#include "game/presentation/RigParts.h"
#include "game/presentation/ShakeRig.h"
#include "game/presentation/WaveRig.h"
#include "game/presentation/SortingLayer.h"
#include "game/menus/PauseBehavior.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/ScreenFade.h"
#include "game/scenes/CafeLayout.h"
#include "game/customers/CafeLooks.h"
#include "game/scenes/CafeTemplates.h"
#include "game/scenes/LayoutTrace.h"
#include "game/scenes/HelpOverlay.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/Scenes.h"
#include "game/service/OrderManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "game/service/TicketSpawner.h"
#include "game/service/TrashCan.h"
#include "game/sounds/Sounds.h"

namespace cafe {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr int kCharacters = 6;       // waiter looks 0-5
constexpr int kFurnitureSets = 3;    // table and chair looks per café
constexpr float kCounterWidth = 36;  // the counter's art: four slots along its top
constexpr float kSlotHeight = 9.4f;  // the slots' height above the counter's feet
constexpr float kRailWidth = 40;     // the span of the rail's places
constexpr int kNightCafe = 2;        // the third café, open in the evening

Vector3 At(Vector2 p, float z = 0) {
  return {p.x, p.y, z};
}

// Floor, wall, windows with the day outside, the café's name over the door.
void BuildRoom(const CafeLayout& layout, LevelManager& day) {
  const std::string c = std::to_string(layout.cafe);
  MakeSprite("Floor", "room/" + c + "/floor", {0, 0, 0}, -1000);
  MakeSprite("Wall", "room/" + c + "/wall", {0, 79, 0}, -990);
  for (float x : {84.0f, 132.0f}) {
    GameObject* outside = MakeSprite("Outside", "room/" + c + "/outside", {x, 95, 0}, -989);
    auto* colours = outside->AddComponent<LerpColor>();
    // Morning light to the gold of the afternoon to the blue of the evening, over the day; the
    // Night Café's night only deepens a little towards closing.
    colours->lerpColors = layout.cafe == kNightCafe
                              ? std::vector<Color>{Color::Hex(0xffffff), Color::Hex(0xe6e8ff), Color::Hex(0xc4caf0)}
                              : std::vector<Color>{Color::Hex(0xfff4d6), Color::Hex(0xffd59a), Color::Hex(0x8fa3d9)};
    colours->lerpByDay = true;
    MakeSprite("Window", "room/" + c + "/window", {x, 95, 0}, -988);
  }
  // Big enough to read at phone size (13 px an em at 640 x 360), in the wall's space right of the
  // second window.
  MakeLabel(layout.name, {177, 101.5f, 0}, 3.7f, Color::Hex(0x6b3f2a), -980)->anchor =
      engine::TextAnchor::MIDDLE_RIGHT;
  (void)day;
}

// The counter with its slots, the kitchen that fills them and the bell that rings for a dish.
void BuildKitchen(const CafeLayout& layout, TicketSpawner& rail) {
  // Sorted by its feet like a table, so the waiter in front of it is drawn over it; its dishes
  // are drawn over both (SortingLayer's front offset).
  GameObject* counter = MakeSprite("Counter", "counter", At(layout.counter), 0);
  counter->tag = "Table";
  counter->AddComponent<SortingLayer>()->onStart = true;
  counter->GetComponent<SortingLayer>()->tableOffset = 0;
  auto* kitchen = engine::CreateGameObject("OrderManager")->AddComponent<OrderManager>();
  for (int slot = 0; slot < layout.counterSlots; ++slot) {
    const float x = -kCounterWidth / 2 + (slot + 0.5f) * kCounterWidth / 4;
    GameObject* place = engine::CreateGameObject("Slot " + std::to_string(slot), &counter->transform);
    place->transform.localPosition = {x, kSlotHeight, 0};
    kitchen->orderPositions.push_back(place);
  }
  for (int dish : layout.menu) {
    kitchen->Menu.push_back(DishTemplate(layout.cafe, dish, layout.dishRange));
    rail.foodItemsList.push_back(
        Art::Get("dish/" + std::to_string(layout.cafe) + "/" + std::to_string(dish) + "/small"));
  }
  GameObject* bell =
      MakeSprite("Order Bell", "bell", At(layout.counter) + Vector3{kCounterWidth / 2 - 2, 13, 0}, 200);
  GameObject* ring = MakeSprite("Bell Ring", "effect/bell-ring", {0, 0, 0}, 201, bell);
  ring->SetActive(false);
  kitchen->bellEffect = ring;
  kitchen->bellEffectDelay = 0.8f;
  kitchen->foodAnimator = bell->AddComponent<engine::Animator>();
}

// The rail over the counter: its places, where the tickets beyond it wait, and the bin they fly to.
TicketSpawner* BuildRail(const CafeLayout& layout, GameObject& bin) {
  MakeSprite("Ticket Rail", "ticket/rail", At(layout.rail), 50);
  auto* rail = engine::CreateGameObject("TicketSpawner")->AddComponent<TicketSpawner>();
  const float step = kRailWidth / static_cast<float>(layout.railPlaces);
  for (int i = 0; i < layout.railPlaces; ++i) {
    GameObject* place =
        engine::CreateGameObject("Rail Place " + std::to_string(i), &rail->gameObject->transform);
    place->transform.localPosition = {layout.rail.x - kRailWidth / 2 + (i + 0.5f) * step, layout.rail.y - 4,
                                      0};
    rail->ticketPositionsList.push_back(place);
  }
  GameObject* waiting = engine::CreateGameObject("Rail Overflow", &rail->gameObject->transform);
  waiting->transform.localPosition = {layout.rail.x + kRailWidth / 2 + 4, layout.rail.y - 5, 0};
  rail->DefaultPosition = waiting;
  rail->ticketTemplate = TicketTemplate();
  rail->trashCan = &bin;
  return rail;
}

GameObject* BuildBin(const CafeLayout& layout) {
  GameObject* bin = MakeSprite("Bin", "bin", At(layout.bin), 0);
  bin->tag = "Table";  // sorted by its height like a piece of furniture
  bin->AddComponent<SortingLayer>()->onStart = true;
  bin->GetComponent<SortingLayer>()->tableOffset = 0;
  bin->AddComponent<TrashCan>();
  bin->AddComponent<LerpScale>()->changeBy = 0.25f;
  bin->GetComponent<LerpScale>()->lerpDuration = 0.15f;
  AddBoxCollider(*bin, 1);
  return bin;
}

Table* BuildTable(const CafeLayout& layout, Vector2 at, int index) {
  const std::string c = std::to_string(layout.cafe);
  GameObject* root = MakeSprite("Table " + std::to_string(index), "table/" + c + "/0", At(at), 0);
  root->tag = "Table";
  root->AddComponent<SortingLayer>()->onStart = true;
  auto* table = root->AddComponent<Table>();
  for (int set = 0; set < kFurnitureSets; ++set) {
    table->tableList.push_back(Art::Get("table/" + c + "/" + std::to_string(set)));
    table->chairList.push_back(Art::Get("chair/" + c + "/" + std::to_string(set)));
  }
  table->moneyTemplate = MoneyTemplate();
  auto* lerp = root->AddComponent<LerpScale>();
  lerp->changeBy = 0.12f;
  lerp->lerpDuration = 0.15f;
  AddBoxCollider(*root, 1);
  // 0, 1: the chairs, each with the point its customer sits on; 2-4: the places on the table top.
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? -11.0f : 11.0f;
    GameObject* chair =
        MakeSprite(side == 0 ? "Left Chair" : "Right Chair", "chair/" + c + "/0", {x, 1, 0}, 0, root);
    chair->tag = "Chair";
    engine::CreateGameObject("Seat", &chair->transform);
  }
  const Vector3 places[] = {{-4, 7.5f, 0}, {4, 7.5f, 0}, {0, 7.5f, 0}};
  const char* names[] = {"Seat 0 Place", "Seat 1 Place", "Money Place"};
  for (int i = 0; i < 3; ++i)
    engine::CreateGameObject(names[i], &root->transform)->transform.localPosition = places[i];
  return table;
}

// The waiter: hold points 0 and 1, the body (picture, animation, draw order) on child 2, skates.
GameObject* BuildWaiter() {
  GameObject* root = engine::CreateGameObject("Waiter");
  root->transform.localPosition = Player::kStartPosition;
  auto* player = root->AddComponent<Player>();
  GameObject* hold = engine::CreateGameObject("Hold Default", &root->transform);
  hold->transform.localPosition = {5.5f, 8.5f, 0};
  GameObject* alt = engine::CreateGameObject("Hold Alt", &root->transform);
  alt->transform.localPosition = {-5.5f, 8.5f, 0};
  player->HoldDefault = hold;
  player->HoldAlt = alt;
  GameObject* body = MakeSprite("Body", "waiter/0/standard", {}, 0, root);
  body->tag = "Player";
  body->AddComponent<SortingLayer>()->onUpdate = true;
  // The waiter hops along as he walks (the waiter sets "Speed").
  AddRig<BobRig>(*body->AddComponent<engine::Animator>(), body,
                 BobRig::Settings{.movingBool = "", .speedFloat = "Speed", .height = 0.5f, .hopsPerSecond = 4});
  for (int side = 0; side < 2; ++side) {
    GameObject* skate = MakeSprite(side == 0 ? "Skate R" : "Skate L", "skates/0",
                                   {side == 0 ? 2.0f : -2.0f, 0.6f, 0}, 0, body);
    skate->AddComponent<DrawBehind>()->target = SpriteOf(*body);
    skate->GetComponent<DrawBehind>()->offset = 1;
    (side == 0 ? player->Skate_R : player->Skate_L) = skate;
  }
  for (int n = 1; n <= 8; ++n) {
    player->Right_Skates.push_back(Art::Get("skates/" + std::to_string(n)));
    player->Left_Skates.push_back(Art::Get("skates/" + std::to_string(n)));
  }
  engine::ParticleEmitter* dust = MakeParticles("Dust", ParticlePreset::DUST, {0, 0.5f, 0}, 0, root);
  dust->gameObject->AddComponent<DrawBehind>()->target = SpriteOf(*body);
  player->dust = dust;
  return root;
}

// The door: where customers appear, the line along the back wall, the bell over the door.
CustomerSpawner* BuildDoor(const CafeLayout& layout, const std::vector<CustomerKind>& kinds) {
  GameObject* object = engine::CreateGameObject("CustomerSpawner");
  auto* spawner = object->AddComponent<CustomerSpawner>();
  GameObject* door = engine::CreateGameObject("Door", &object->transform);  // child 0 is not a line place
  door->transform.localPosition = At(layout.door);
  spawner->spawnPosition = door;
  for (size_t i = 0; i < layout.line.size(); ++i) {
    GameObject* place = engine::CreateGameObject("Line Place " + std::to_string(i), &object->transform);
    place->transform.localPosition = At(layout.line[i]);
  }
  for (int kind : layout.kinds) spawner->customerList.push_back(CustomerTemplate(kinds[kind]));
  spawner->furniturePatienceIncreases = layout.furniturePatience;
  GameObject* bell = MakeSprite("Entrance Bell", "bell", {176, 94.5f, 0}, -900);
  // The entrance bell swings and pops as it rings for a new group.
  spawner->bellAnimator = bell->AddComponent<engine::Animator>();
  AddRig<ShakeRig>(*spawner->bellAnimator, bell, RigCue::Trigger("RingBell"), ShakeRig::Settings{});
  AddRig<PopRig>(*spawner->bellAnimator, bell, RigCue::Trigger("RingBell"), PopRig::Settings{});
  return spawner;
}

// The screen: day and goal, the money counter (child 1 of page 1, where flying coins land), the
// clock, and the goal-reached banner.
void BuildHud(LevelManager& day, ScoreManager& score) {
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 5);
  GameObject* clockPage = MakePage(*canvas, "Clock");
  GameObject* moneyPage = MakePage(*canvas, "Money");

  // Dark on the light wall, so the day and the goal read at phone size.
  // Wide enough for "Day 12 · Replay" (a little smaller) on a replay for stars.
  auto* dayText = MakeText(*moneyPage, "Day", "Day 1", 30, Color::Hex(0x6b3f2a),
                           UiPlace::At({0, 1}, {270, -28}, {200, 40}));
  day.dayText = dayText;
  engine::UiImage* counter = MakeImage(*moneyPage, "Money Counter", "ui/money-counter",
                                       UiPlace::At({0, 1}, {20, -20}, {250, 86}), true);
  score.moneyUI = counter->gameObject;
  auto* pulse = counter->gameObject->AddComponent<LerpScale>();
  pulse->changeBy = 0.15f;
  pulse->lerpDuration = 0.12f;
  score.goalReachedBank = Art::Get("ui/money-counter/goal");
  // "earned / goal" on the counter, and the goal in words beside the day.
  score.scoreText = MakeText(*counter->gameObject, "Score", "0", 38, Color::Hex(0x5a3b2a),
                             UiPlace::At({0.5f, 0.5f}, {-6, 0}, {90, 60}));
  MakeText(*counter->gameObject, "Of", "/", 30, Color::Hex(0x7a5a40),
           UiPlace::At({0.5f, 0.5f}, {44, 0}, {20, 60}));
  score.expenseText = MakeText(*counter->gameObject, "Expenses", "0", 30, Color::Hex(0x7a5a40),
                               UiPlace::At({0.5f, 0.5f}, {84, 0}, {70, 60}));
  day.targetText = MakeText(*moneyPage, "Goal", "Goal: 0", 28, Color::Hex(0x6b3f2a),
                            UiPlace::At({0, 1}, {290, -66}, {160, 40}));

  // The fish clock, top centre: face, hand and the day gone by.
  engine::UiImage* face =
      MakeImage(*clockPage, "Fish Clock", "clock/face", UiPlace::At({0.5f, 1}, {0, -12}, {96, 96}), true);
  auto* clock = face->gameObject->AddComponent<Clock>();
  clock->fishClock = face;
  clock->closingSprite = Art::Get("clock/closed");
  // The day gone by, as a slice of the dial that the clock's value turns.
  engine::UiImage* slice =
      MakeImage(*face->gameObject, "Day Gone", "clock/fill",
                {.anchor = {0.5f, 0.44f}, .pivot = {0.5f, 0.5f}, .position = {0, 0}, .size = {60, 60}}, true);
  slice->color = Color::Hex(0xf2a65a, 0.6f);
  slice->fillMethod = engine::FillMethod::RADIAL_360;
  slice->fillAmount = 0;
  engine::Slider* fill =
      MakeSlider(*slice->gameObject, "Day Value", UiPlace::At({0.5f, 0.5f}, {}, {0, 0}), 0);
  fill->maxValue = 360;
  fill->interactable = false;
  fill->gameObject->SetActive(false);  // only its value is used
  fill->onValueChanged.AddListener([sliceRef = engine::Ref<engine::UiImage>(slice)](float degrees) {
    if (engine::UiImage* image = sliceRef.Get()) image->fillAmount = degrees / 360;
  });
  clock->timerFill = fill;
  engine::UiImage* hand =
      MakeImage(*face->gameObject, "Hand", "clock/hand",
                {.anchor = {0.5f, 0.44f}, .pivot = {0.5f, 0.1f}, .position = {0, 0}, .size = {10, 34}}, true);
  clock->handPivot = hand->gameObject;
  auto* clockPulse = face->gameObject->AddComponent<LerpScale>();
  clockPulse->changeBy = 0.12f;
  clockPulse->lerpDuration = 0.3f;

  // The banner that drops in when the goal is reached; away above the screen otherwise.
  engine::UiImage* alert = MakeImage(*canvas->gameObject, "Goal Reached", "ui/goal-alert",
                                     UiPlace::At({0.5f, 0}, {0, 820}, {420, 96}), true);
  alert->gameObject->AddComponent<GoalAlertMotion>();
  alert->gameObject->SetActive(false);
  score.goalReachedAlert = alert->gameObject;
  score.goalReachedText = alert->gameObject;
  score.goalSFX = Sounds::Get("GoalReached");
  score.moneyGlitterObject = MoneyGlitterTemplate();
}

// The tutorial's line along the foot of the screen, and the button that skips a tutorial already
// seen; both hidden until the arrow opens them on a first day.
void BuildTutorialHint(engine::UiCanvas& canvas, Arrow& arrow) {
  engine::UiImage* bar = MakeImage(*canvas.gameObject, "Tutorial Hint", "ui/hint-bar",
                                   UiPlace::At({0.5f, 0}, {0, 20}, {756, 54}));
  bar->raycastTarget = false;  // taps on the floor under it still reach the floor
  arrow.hint = MakeText(*bar->gameObject, "Line", "", 32, MenuLook::kInk, UiPlace::Fill({0, 1}));
  arrow.hintPanel = bar->gameObject;
  bar->gameObject->SetActive(false);
  engine::Button* skip =
      MakeMenuButton(*canvas.gameObject, "Skip Tutorial", "Skip tutorial",
                     UiPlace::At({0, 0}, {18, 18}, {230, MenuLook::kButtonHeight}),
                     CallOn(engine::Ref<Arrow>(&arrow), &Arrow::SkipTutorial), 30, "ui/button/small");
  arrow.skipButton = skip->gameObject;
  skip->gameObject->SetActive(false);
}

// The sign that falls in front of the door when the café closes.
GameObject* BuildClosingSign() {
  GameObject* sign = MakeSprite("Closing Sign", "sign/closed", {150, 110, 0}, 950);
  auto* closed = sign->AddComponent<ClosedSign>();
  closed->xDestination = 150;
  closed->yDestination = 92;
  closed->speed = 60;
  closed->animator = sign->AddComponent<engine::Animator>();
  AddRig<ShakeRig>(*closed->animator, sign, RigCue::Trigger("Landed"),
                   ShakeRig::Settings{.degrees = 8, .swings = 3, .seconds = 0.7f});
  AddRig<WaveRig>(*closed->animator, sign,
                  WaveRig::Settings{.wavingBool = "Swinging", .degrees = 2.5f, .wavesPerSecond = 0.6f});
  sign->AddComponent<LerpPos>()->changeByY = 3;
  sign->GetComponent<LerpPos>()->lerpDuration = 0.18f;
  for (int side = 0; side < 2; ++side) {
    engine::ParticleEmitter* smoke =
        MakeParticles(side == 0 ? "Smoke Left" : "Smoke Right", ParticlePreset::SMOKE,
                      {side == 0 ? -7.0f : 7.0f, -10, 0}, 951, sign);
    (side == 0 ? closed->animatorLeft : closed->animatorRight) =
        smoke->gameObject->AddComponent<engine::Animator>();
  }
  sign->SetActive(false);
  return sign;
}

}  // namespace

void BuildCafeScene(int cafe) {
  engine::World::BuildScope scope(engine::World::Current());
  engine::Camera* camera = MakeCamera({90, 107 - 50.625f, -10}, 50.625f, Color::Hex(0x2e2420));
  camera->gameObject->AddComponent<LetterBoxing>();
  BuildAudioManager();
  auto* scenes = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();

  auto data = ReadCafeData(cafe);
  if (!data) {
    MakeLabel("This café cannot open: its layout file is broken (see the log).", {90, 55, 0}, 4,
              Color::Hex(0xfffaf0), 10);
    AttachScreenFades(*scenes, false);
    return;
  }
  const CafeLayout& layout = data->layout;
  const std::string n = std::to_string(cafe + 1);

  // The floor the movers walk on, its blocked cells, and the factory of movers.
  GameObject* floor = engine::CreateGameObject("Floor Grid");
  auto* grid = floor->AddComponent<GridObject>();
  grid->width = 40;
  grid->height = 20;
  grid->originPosition = {7.5f, 0, 0};
  floor->AddComponent<SetLevelObstacles>()->obstacleFile = "tables/cafe" + n + "_obstacles.csv";
  engine::CreateGameObject("UnitController")->AddComponent<UnitController>();

  auto* day = engine::CreateGameObject("LevelManager")->AddComponent<LevelManager>();
  day->CafeDifficulty = "tables/cafe" + n + "_difficulty.csv";
  day->timeOpen = layout.timeOpen;
  day->restartHandicap = layout.restartHandicap;
  day->difficultyLimitOffset = layout.difficultyLimitOffset;
  for (int c = 0; c < kCharacters; ++c)
    day->characterOptions.push_back(Art::Get("waiter/" + std::to_string(c) + "/standard"));
  auto* score = engine::CreateGameObject("ScoreManager")->AddComponent<ScoreManager>();

  BuildRoom(layout, *day);
  GameObject* bin = BuildBin(layout);
  TicketSpawner* rail = BuildRail(layout, *bin);
  BuildKitchen(layout, *rail);
  for (size_t i = 0; i < layout.tables.size(); ++i)
    day->tableList.push_back(BuildTable(layout, layout.tables[i], static_cast<int>(i)));
  GameObject* waiter = BuildWaiter();
  day->player = waiter->transform.GetChild(WaiterChild::kAnimator)->gameObject;
  BuildDoor(layout, data->kinds);
  day->closingSign = BuildClosingSign();
  // The first day's tutorial arrow watches the tables; its picture (child 0) bobs on its own. The
  // picture hangs a little below the arrow's point, so its tip sits just clear of the cats' bubbles
  // and the table tops, and it is drawn larger to read on a small phone.
  auto* tutorial = engine::CreateGameObject("Tutorial Arrow")->AddComponent<Arrow>();
  tutorial->tables = day->tableList;
  tutorial->keepClearOf = engine::World::Current().Find("Counter");
  GameObject* arrowRig = MakeSprite("Arrow Rig", "ui/tutorial-arrow", {0, -5, 0}, 900, tutorial->gameObject);
  arrowRig->transform.localScale = {1.25f, 1.25f, 1};
  auto* bob = arrowRig->AddComponent<LerpPos>();
  bob->changeByY = 2.5f;
  bob->lerpDuration = 0.5f;
  // The light laid behind what the arrow points at (child 1).
  GameObject* light = MakeSprite("Target Light", "ui/equip-glow", {}, 0, tutorial->gameObject);
  SpriteOf(*light)->color = Color::Hex(0xffffff, 0.95f);

  auto* taps = engine::CreateGameObject("ActionController")->AddComponent<ActionController>();
  taps->trashCan = bin->GetComponent<TrashCan>();
  // On the floor, under everyone walking over it.
  taps->walkMark = MakeSprite("Walk Mark", "effect/walk-mark", {}, -500)->AddComponent<WalkMark>();
  engine::CreateGameObject("Floor Focus")->AddComponent<FloorFocus>()->taps = taps;

  BuildHud(*day, *score);
  auto* canvas = engine::World::Current().Find("Canvas")->GetComponent<engine::UiCanvas>();
  scenes->canvas = canvas;
  BuildTutorialHint(*canvas, *tutorial);
  BuildHelp(*canvas, *day);
  LetPauseCloseHelp(*BuildPauseMenu(*canvas), *day);
  engine::CreateGameObject("GameScreen")->AddComponent<GameScreen>();
  engine::CreateGameObject("Layout Trace")->AddComponent<LayoutTrace>();
  AttachScreenFades(*scenes, false);
}

}  // namespace cafe
