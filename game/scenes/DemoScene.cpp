#include "game/scenes/DemoScene.h"

#include <cmath>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/art/Art.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerBuilder.h"
#include "game/presentation/LetterBoxing.h"
#include "game/progression/SceneManagement.h"
#include "game/progression/ScreenFade.h"

namespace cafe {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Skates between two points, facing where it goes, and kicks up dust.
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

// Ends the demo on Esc; R replays the scene through its transition.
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

GameObject* Sprite(const std::string& name, const std::string& art, Vector3 at, int order,
                   GameObject* parent = nullptr) {
  GameObject* object = engine::CreateGameObject(name, parent ? &parent->transform : nullptr);
  object->transform.localPosition = at;
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = Art::Get(art);
  renderer->sortingOrder = order;
  return object;
}

engine::TextLabel* Label(const std::string& text, Vector3 at, float size, Color colour, int order) {
  GameObject* object = engine::CreateGameObject("Label " + text);
  object->transform.localPosition = at;
  auto* label = object->AddComponent<engine::TextLabel>();
  label->text = text;
  label->fontSize = size;
  label->color = colour;
  label->sortingOrder = order;
  return label;
}

// Draw order by height on the floor: lower on the screen is nearer, so in front.
int Depth(float y) {
  return 200 - static_cast<int>(y);
}

// A captioned button anchored to the page's bottom right corner.
engine::Button* MakeButton(GameObject* page, const std::string& name, const std::string& caption,
                           const std::string& art, Vector2 position, Vector2 size, float fontSize) {
  auto* image = engine::CreateGameObject(name + " Button", &page->transform)->AddComponent<engine::UiImage>();
  image->sprite = Art::Get(art);
  image->SetAnchors({1, 1});
  image->pivot = {1, 1};
  image->position = position;
  image->size = size;
  auto* text =
      engine::CreateGameObject("Caption", &image->gameObject->transform)->AddComponent<engine::UiText>();
  text->Stretch();
  text->position = {0, -3};
  text->text = caption;
  text->fontSize = fontSize;
  text->color = Color::Hex(0xfffaf0);
  return image->gameObject->AddComponent<engine::Button>();
}

void BuildUi() {
  GameObject* canvasObject = engine::CreateGameObject("Canvas");
  canvasObject->AddComponent<engine::UiCanvas>()->sortingOrder = 10;
  GameObject* page = engine::CreateGameObject("Hud", &canvasObject->transform);

  // The money counter, top left.
  auto* counter = engine::CreateGameObject("Money", &page->transform)->AddComponent<engine::UiImage>();
  counter->sprite = Art::Get("ui/money-counter");
  counter->preserveAspect = true;
  counter->SetAnchors({0, 0});
  counter->pivot = {0, 0};
  counter->position = {24, 20};
  counter->size = {240, 84};
  auto* money =
      engine::CreateGameObject("Money Text", &counter->gameObject->transform)->AddComponent<engine::UiText>();
  money->Stretch();
  money->position = {28, 0};
  money->text = "120";
  money->fontSize = 40;
  money->color = Color::Hex(0x5a3b2a);

  // A button, bottom right: each press adds money and throws sparkles.
  engine::Button* button = MakeButton(page, "Serve", "Serve!", "ui/button/medium", {-32, -28}, {230, 86}, 38);
  button->alphaHitTestMinimumThreshold = 0.5f;
  engine::Ref<engine::UiText> moneyRef = money;
  auto served = std::make_shared<int>(120);
  button->onClick.AddListener([moneyRef, served] {
    *served += 12;
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlayRepeatingSound("Money High");
    if (engine::UiText* text = moneyRef.Get()) text->text = std::to_string(*served);
    if (GameObject* sparkle = engine::World::Current().Find("Sparkles")) {
      if (auto* emitter = sparkle->GetComponent<engine::ParticleEmitter>()) emitter->Emit(12);
    }
  });

  // A volume slider, bottom left, with its label and value.
  auto* sliderLabel =
      engine::CreateGameObject("Music Label", &page->transform)->AddComponent<engine::UiText>();
  sliderLabel->SetAnchors({0, 1});
  sliderLabel->pivot = {0, 1};
  sliderLabel->position = {34, -70};
  sliderLabel->size = {300, 40};
  sliderLabel->anchor = engine::TextAnchor::MIDDLE_LEFT;
  sliderLabel->text = "Music  70";
  sliderLabel->fontSize = 28;
  sliderLabel->color = Color::Hex(0xfffaf0);
  auto* slider = engine::CreateGameObject("Music Slider", &page->transform)->AddComponent<engine::Slider>();
  slider->SetAnchors({0, 1});
  slider->pivot = {0, 1};
  slider->position = {44, -42};
  slider->size = {300, 16};
  slider->trackSprite = Art::Get("ui/slider/track");
  slider->knobSprite = Art::Get("ui/slider/knob");
  slider->SetValueWithoutNotify(static_cast<float>(AudioManager::musicVolume));
  sliderLabel->text = "Music  " + std::to_string(AudioManager::musicVolume);
  engine::Ref<engine::UiText> labelRef = sliderLabel;
  slider->onValueChanged.AddListener([labelRef](float value) {
    const int volume = static_cast<int>(value);
    if (engine::UiText* text = labelRef.Get()) text->text = "Music  " + std::to_string(volume);
    if (AudioManager* audio = AudioManager::Instance.Get()) audio->SetMusicVolume(volume);
  });

  // A second, smaller button replays the scene through its transition.
  engine::Button* again = MakeButton(page, "Again", "Again", "ui/button/small", {-280, -36}, {150, 66}, 28);
  again->onClick.AddListener([] {
    PlaySound("ButtonClick");
    if (SceneManagement* scenes = SceneManagement::Instance.Get()) scenes->LoadLevel(0);
  });
}

}  // namespace

void BuildDemoScene() {
  engine::World::BuildScope scope(engine::World::Current());

  GameObject* cameraObject = engine::CreateGameObject("Main Camera");
  cameraObject->tag = "MainCamera";
  // Exactly the café's width on a 16:9 screen, the wall's top edge at the top of the view.
  cameraObject->transform.localPosition = {90, 107 - 50.625f, -10};
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 50.625f;
  camera->backgroundColor = Color::Hex(0x2e2420);
  cameraObject->AddComponent<LetterBoxing>();
  cameraObject->AddComponent<DemoKeys>();
  cameraObject->AddComponent<DemoMusic>();

  // The run's audio manager (kept across reloads) and the scene's door to saves and scene changes.
  BuildAudioManager();
  auto* scenes = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();

  // The room: floor, the wall along its back with a window.
  Sprite("Floor", "room/0/floor", {0, 0}, -100);
  Sprite("Wall", "room/0/wall", {0, 79}, -90);
  Sprite("Outside", "room/0/outside", {60, 95}, -89);
  Sprite("Window", "room/0/window", {60, 95}, -88);
  Sprite("Window 2", "room/0/outside", {120, 95}, -89);
  Sprite("Window 2 Frame", "room/0/window", {120, 95}, -88);
  Sprite("Sign", "sign/open", {160, 104}, -80);
  Sprite("Clock", "clock/face", {90, 97}, -80);

  // The kitchen counter with a dish and its steam.
  Sprite("Counter", "counter", {150, 60}, Depth(60));
  GameObject* dish = Sprite("Dish", "dish/0/1", {142, 67}, Depth(60) + 1);
  GameObject* steam = engine::CreateGameObject("Steam", &dish->transform);
  steam->transform.localPosition = {0, 2, 0};
  auto* steamFx = steam->AddComponent<engine::ParticleEmitter>();
  steamFx->sprite = Art::Get("effect/steam");
  steamFx->sortingOrder = Depth(60) + 2;
  steamFx->emitRate = 3;
  steamFx->lifetime = 1.6f;
  steamFx->speed = 4;
  steamFx->spreadDegrees = 12;
  steamFx->startSize = 2.5f;
  steamFx->endSize = 5;
  steamFx->startAlpha = 0.8f;
  steamFx->burstOnStart = 3;

  // Two tables with chairs; cats at the first.
  for (int i = 0; i < 2; ++i) {
    const float x = 45 + 55.0f * i, y = 50;
    Sprite("Chair L" + std::to_string(i), "chair/0/0", {x - 11, y + 1}, Depth(y + 1));
    GameObject* right = Sprite("Chair R" + std::to_string(i), "chair/0/0", {x + 11, y + 1}, Depth(y + 1));
    right->transform.localScale = {-1, 1, 1};  // mirrored to face the table
    Sprite("Table " + std::to_string(i), "table/0/0", {x, y}, Depth(y));
  }
  Sprite("Cat 1", "cat/0/reading", {34, 52}, Depth(52) + 2);
  Sprite("Cat 2", "cat/2/waving", {56, 52}, Depth(52) + 2)->transform.localScale = {-1, 1, 1};
  Sprite("Bubble", "bubble/ready", {58, 70}, 150);
  Sprite("Money", "money/1", {100, 60}, Depth(50) + 3);
  Label("$18", {100, 66}, 3.2f, Color::Hex(0x4f7a3a), 151);
  Sprite("Bin", "bin", {172, 30}, Depth(30));

  // The waiter skating along the front, dust behind the skates.
  GameObject* waiter = Sprite("Waiter", "waiter/0/standard", {90, 34}, Depth(34));
  waiter->AddComponent<Skater>();
  GameObject* dust = engine::CreateGameObject("Dust", &waiter->transform);
  auto* dustFx = dust->AddComponent<engine::ParticleEmitter>();
  dustFx->sprite = Art::Get("effect/dust");
  dustFx->sortingOrder = Depth(34) - 1;
  dustFx->emitRate = 9;
  dustFx->lifetime = 0.7f;
  dustFx->speed = 3;
  dustFx->spreadDegrees = 60;
  dustFx->startSize = 1.8f;
  dustFx->endSize = 3.6f;
  dustFx->startAlpha = 0.7f;

  GameObject* sparkles = engine::CreateGameObject("Sparkles");
  sparkles->transform.localPosition = {150, 16, 0};
  auto* sparkleFx = sparkles->AddComponent<engine::ParticleEmitter>();
  sparkleFx->sprite = Art::Get("effect/sparkle");
  sparkleFx->sortingOrder = 160;
  sparkleFx->emitting = false;
  sparkleFx->lifetime = 0.8f;
  sparkleFx->speed = 18;
  sparkleFx->spreadDegrees = 70;
  sparkleFx->gravity = {0, -30};
  sparkleFx->startSize = 3;
  sparkleFx->endSize = 1;
  sparkleFx->spin = 180;

  Label("Cat Café", {90, 16}, 7, Color::Hex(0x8a4f34), 155);

  BuildUi();
  AttachScreenFades(*scenes, false);
}

}  // namespace cafe
