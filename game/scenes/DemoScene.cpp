#include "game/scenes/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Input.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerBuilder.h"
#include "game/presentation/LetterBoxing.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/ScreenFade.h"
#include "game/scenes/SceneKit.h"

namespace cafe {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// Skates between two points, facing where it goes.
class Skater : public engine::Component {
 public:
  float left = 40, right = 140, speed = 22;
  void Update() override {
    const float span = right - left;
    const float t = std::fmod(static_cast<float>(engine::Time::time) * speed, 2 * span);
    const bool goingRight = t < span;
    Vector3 p = transform->localPosition;
    p.x = goingRight ? left + t : right - (t - span);
    p.y = 34 + std::sin(static_cast<float>(engine::Time::time) * 9) * 0.4f;  // a little bob
    transform->localPosition = p;
    transform->localScale.x = goingRight ? 1 : -1;  // mirrored when going left
  }
};

// Ends the demo on Esc.
class DemoKeys : public engine::Component {
 public:
  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::ESCAPE)) engine::Application::Quit();
  }
};

// Starts the café's background music on the demo's first frame.
class DemoMusic : public engine::Component {
 public:
  void Start() override {
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayMusic("BackgroundMusic");
  }
};

void PlaySound(const std::string& name) {
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(name);
}

// Draw order by height on the floor: lower on the screen is nearer, so in front.
int Depth(float y) {
  return 200 - static_cast<int>(y);
}

void BuildUi() {
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 10);
  GameObject* page = MakePage(*canvas, "Hud");

  // The money counter, top left.
  engine::UiImage* counter =
      MakeImage(*page, "Money", "ui/money-counter", UiPlace::At({0, 1}, {24, -20}, {240, 84}), true);
  engine::UiText* money =
      MakeText(*counter->gameObject, "Money Text", "120", 40, Color::Hex(0x5a3b2a), UiPlace::Fill({28, 0}));

  // A button, bottom right: each press adds money and throws sparkles.
  engine::Ref<engine::UiText> moneyRef = money;
  auto served = std::make_shared<int>(120);
  engine::Button* button =
      MakeButton(*page, "Serve Button", {.art = "ui/button/medium", .caption = "Serve!", .fontSize = 38},
                 UiPlace::At({1, 0}, {-32, 28}, {230, 86}), [moneyRef, served] {
                   *served += 12;
                   if (AudioManager* audio = AudioManager::Instance.Get())
                     audio->PlayRepeatingSound("Money High");
                   if (engine::UiText* text = moneyRef.Get()) text->text = std::to_string(*served);
                   if (GameObject* sparkle = engine::World::Current().Find("Sparkles")) {
                     if (auto* emitter = sparkle->GetComponent<engine::ParticleEmitter>()) emitter->Emit(12);
                   }
                 });
  button->alphaHitTestMinimumThreshold = 0.5f;

  // A volume slider, bottom left, with its label and value.
  engine::UiText* sliderLabel =
      MakeText(*page, "Music Label", "Music  " + std::to_string(AudioManager::musicVolume), 28,
               Color::Hex(0xfffaf0), UiPlace::At({0, 0}, {34, 70}, {300, 40}));
  sliderLabel->anchor = engine::TextAnchor::MIDDLE_LEFT;
  engine::Ref<engine::UiText> labelRef = sliderLabel;
  MakeSlider(*page, "Music Slider", UiPlace::At({0, 0}, {44, 42}, {300, 16}),
             static_cast<float>(AudioManager::musicVolume), [labelRef](float value) {
               const int volume = static_cast<int>(value);
               if (engine::UiText* text = labelRef.Get()) text->text = "Music  " + std::to_string(volume);
               if (AudioManager* audio = AudioManager::Instance.Get()) audio->SetMusicVolume(volume);
             });

  // A second, smaller button replays the scene through its transition.
  MakeButton(*page, "Again Button", {.art = "ui/button/small", .caption = "Again", .fontSize = 28},
             UiPlace::At({1, 0}, {-280, 36}, {150, 66}), [] {
               PlaySound("ButtonClick");
               if (SceneManagement* scenes = SceneManagement::Instance.Get()) scenes->LoadLevel(0);
             });
}

}  // namespace

void BuildDemoScene() {
  engine::World::BuildScope scope(engine::World::Current());

  // Exactly the café's width on a 16:9 screen, the wall's top edge at the top of the view.
  engine::Camera* camera = MakeCamera({90, 107 - 50.625f}, 50.625f, Color::Hex(0x2e2420));
  camera->gameObject->AddComponent<LetterBoxing>();
  camera->gameObject->AddComponent<DemoKeys>();
  camera->gameObject->AddComponent<DemoMusic>();

  // The run's audio manager (kept across reloads) and the scene's door to saves and scene changes.
  BuildAudioManager();
  auto* scenes = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();

  // The room: floor, the wall along its back with a window.
  MakeSprite("Floor", "room/0/floor", {0, 0}, -100);
  MakeSprite("Wall", "room/0/wall", {0, 79}, -90);
  MakeSprite("Outside", "room/0/outside", {60, 95}, -89);
  MakeSprite("Window", "room/0/window", {60, 95}, -88);
  MakeSprite("Window 2", "room/0/outside", {120, 95}, -89);
  MakeSprite("Window 2 Frame", "room/0/window", {120, 95}, -88);
  MakeSprite("Sign", "sign/open", {160, 104}, -80);
  MakeSprite("Clock", "clock/face", {90, 97}, -80);

  // The kitchen counter with a dish and its steam.
  MakeSprite("Counter", "counter", {150, 60}, Depth(60));
  GameObject* dish = MakeSprite("Dish", "dish/0/1", {142, 67}, Depth(60) + 1);
  MakeParticles("Steam", ParticlePreset::STEAM, {0, 2, 0}, Depth(60) + 2, dish);

  // Two tables with chairs; cats at the first.
  for (int i = 0; i < 2; ++i) {
    const float x = 45 + 55.0f * i, y = 50;
    MakeSprite("Chair L" + std::to_string(i), "chair/0/0", {x - 11, y + 1}, Depth(y + 1));
    GameObject* right = MakeSprite("Chair R" + std::to_string(i), "chair/0/0", {x + 11, y + 1}, Depth(y + 1));
    right->transform.localScale = {-1, 1, 1};  // mirrored to face the table
    MakeSprite("Table " + std::to_string(i), "table/0/0", {x, y}, Depth(y));
  }
  MakeSprite("Cat 1", "cat/0/reading", {34, 52}, Depth(52) + 2);
  MakeSprite("Cat 2", "cat/2/waving", {56, 52}, Depth(52) + 2)->transform.localScale = {-1, 1, 1};
  MakeSprite("Bubble", "bubble/ready", {58, 70}, 150);
  MakeSprite("Money", "money/1", {100, 60}, Depth(50) + 3);
  MakeLabel("$18", {100, 66}, 3.2f, Color::Hex(0x4f7a3a), 151);
  MakeSprite("Bin", "bin", {172, 30}, Depth(30));

  // The waiter skating along the front, dust behind the skates.
  GameObject* waiter = MakeSprite("Waiter", "waiter/0/standard", {90, 34}, Depth(34));
  waiter->AddComponent<Skater>();
  MakeParticles("Dust", ParticlePreset::DUST, {}, Depth(34) - 1, waiter);

  MakeParticles("Sparkles", ParticlePreset::SPARKLE, {150, 16, 0}, 160);

  MakeLabel("Cat Café", {90, 16}, 7, Color::Hex(0x8a4f34), 155);

  BuildUi();
  AttachScreenFades(*scenes, false);
}

}  // namespace cafe
