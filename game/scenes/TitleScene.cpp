// Scene 0, the title screen: the title background of the chosen character's look, and three
// pages on the canvas: the main page (continue, new game, settings, and one line when a café's
// difficulty table is broken), the character page (the waiter's portrait with arrows either
// side, back, and the start of a new game with that waiter), the settings page (the two
// volume sliders, and the way to the accessibility page) and the accessibility page. Esc asks on
// a panel of its own before the game quits. Laid out on the
// 1280 x 720 reference screen, so at 640 x 360 every text stays at least 15 px high and every
// button 44 px tall.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "game/art/Art.h"
#include "game/audio/AudioManagerBuilder.h"
#include "game/tables/DayDifficulty.h"
#include "game/tables/ReadCSV.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PlayerSelect.h"
#include "game/saves/SceneManagement.h"
#include "game/saves/ScreenFade.h"
#include "game/scenes/AccessibilityPage.h"
#include "game/scenes/PauseMenuBuilder.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/Scenes.h"

namespace cafe {
namespace {

using engine::Color;
using engine::GameObject;

constexpr int kCharacters = 6;  // waiter looks 0-5
constexpr int kCafes = 3;
constexpr int kMainPage = 0, kCharacterPage = 1, kSettingsPage = 2, kAccessibilityPage = 3;
constexpr float kPanelWidth = 760, kPanelHeight = 440;
constexpr float kPanelCentre = -125;  // below the title on the background
constexpr float kPanelButtons = 44;   // the bottom row of buttons, up from the panel's bottom: inside its border

// The title background follows the character's look: "FemBG" for the odd (teal) look,
// "MascBG" for the even (coral) one.
class TitleBackgroundRig : public engine::AnimationRig {
 public:
  explicit TitleBackgroundRig(engine::UiImage* image) : image_(image) {}
  void Animate(engine::Animator& animator, float) override {
    engine::UiImage* image = image_.Get();
    if (!image) return;
    if (animator.ConsumeTrigger("FemBG")) image->sprite = Art::Get("ui/title/1");
    if (animator.ConsumeTrigger("MascBG")) image->sprite = Art::Get("ui/title/0");
  }

 private:
  engine::Ref<engine::UiImage> image_;
};

// One line naming the cafés whose difficulty table cannot be read (the day refuses to start
// there), or nothing when all three are sound.
std::string BrokenTablesLine() {
  std::vector<int> broken;
  const ReadCSV reader;
  for (int cafe = 1; cafe <= kCafes; ++cafe) {
    const auto rows = reader.ReadDifficulty("tables/cafe" + std::to_string(cafe) + "_difficulty.csv");
    if (!rows || rows->empty()) broken.push_back(cafe);
  }
  if (broken.empty()) return "";
  std::string names;
  for (size_t i = 0; i < broken.size(); ++i) {
    if (i > 0) names += i + 1 == broken.size() ? " and " : ", ";
    names += std::to_string(broken[i]);
  }
  return (broken.size() == 1
              ? "Café " + names + "'s difficulty table is broken, so it cannot open"
              : "The difficulty tables of cafés " + names + " are broken, so they cannot open") +
         " (see the log).";
}

// A cream panel in the middle of the screen with a heading at its top.
GameObject& MakePanel(GameObject& page, const std::string& heading) {
  GameObject& panel = *MakeImage(page, "Panel", "ui/panel",
                                 UiPlace::At({0.5f, 0.5f}, {0, kPanelCentre}, {kPanelWidth, kPanelHeight}))
                           ->gameObject;
  MakeText(panel, "Heading", heading, 48, MenuLook::kInk,
           UiPlace::At({0.5f, 1}, {0, -24}, {kPanelWidth - 80, 70}));
  return panel;
}

// A press that reaches the title's controller only while it lives.
template <class T, class... Args>
std::function<void()> On(engine::Ref<T> target, void (T::*call)(Args...), Args... args) {
  return [target, call, args...] {
    if (T* component = target.Get()) (component->*call)(args...);
  };
}

void BuildMainPage(GameObject& page, engine::Ref<MainMenu> menu) {
  const engine::Vector2 size{420, 96};
  menu->continueButton = MakeMenuButton(page, "Continue", "Continue", UiPlace::At({0.5f, 0}, {0, 322}, size),
                                        On(menu, &MainMenu::ContinueGame), 42)
                             ->gameObject;
  MakeMenuButton(page, "New Game", "New Game", UiPlace::At({0.5f, 0}, {0, 206}, size),
                 On(menu, &MainMenu::OpenPageButton, kCharacterPage), 42);
  MakeMenuButton(page, "Settings", "Settings", UiPlace::At({0.5f, 0}, {0, 90}, size),
                 On(menu, &MainMenu::OpenPageButton, kSettingsPage), 42);
  const std::string broken = BrokenTablesLine();
  engine::UiText* warning = MakeText(page, "Broken Table", broken, 30, Color::Hex(0xb23a2a),
                                     UiPlace::At({0.5f, 0}, {0, 22}, {1240, 48}));
  warning->gameObject->SetActive(!broken.empty());
}

void BuildCharacterPage(GameObject& page, engine::Ref<MainMenu> menu) {
  GameObject& panel = MakePanel(page, "Choose your waiter");
  engine::UiImage* portrait =
      MakeImage(panel, "Portrait", "waiter/0/portrait", UiPlace::At({0.5f, 0}, {0, 188}, {150, 150}), true);
  auto* select = engine::CreateGameObject("PlayerSelect", &page.transform)->AddComponent<PlayerSelect>();
  select->playerCharacter = portrait->gameObject;
  for (int c = 0; c < kCharacters; ++c) {
    select->characterOptions.push_back(Art::Get("waiter/" + std::to_string(c) + "/portrait"));
  }
  engine::Ref<PlayerSelect> chooser(select);
  MakeMenuButton(panel, "Previous", "<", UiPlace::At({0.5f, 0}, {-200, 219}, {110, MenuLook::kButtonHeight}),
                 On(chooser, &PlayerSelect::ChangeCharacter, -1), 48, "ui/button/small");
  MakeMenuButton(panel, "Next", ">", UiPlace::At({0.5f, 0}, {200, 219}, {110, MenuLook::kButtonHeight}),
                 On(chooser, &PlayerSelect::ChangeCharacter, 1), 48, "ui/button/small");

  // A new game resets the character to 0, so the choice is stored after it.
  MakeMenuButton(
      panel, "Start", "Open the café",
      {.anchor = {0.5f, 0}, .pivot = {0, 0}, .position = {10, kPanelButtons}, .size = {330, MenuLook::kButtonHeight}},
      [menu, chooser] {
        if (MainMenu* title = menu.Get()) title->NewGame();
        if (PlayerSelect* choice = chooser.Get()) choice->SaveCharacter();
      });
  MakeMenuButton(
      panel, "Back", "Back",
      {.anchor = {0.5f, 0}, .pivot = {1, 0}, .position = {-10, kPanelButtons}, .size = {240, MenuLook::kButtonHeight}},
      On(menu, &MainMenu::OpenPageButton, kMainPage));
  menu->newGameWarning =
      MakeText(panel, "Replaces Save", "A new game replaces your saved café.", 30,
               Color::Hex(0xb23a2a), UiPlace::At({0.5f, 0}, {0, 138}, {kPanelWidth - 80, 44}))
          ->gameObject;
}

void BuildSettingsPage(GameObject& page, engine::Ref<MainMenu> menu) {
  GameObject& panel = MakePanel(page, "Settings");
  BuildVolumeRows(panel, 90);
  MakeMenuButton(
      panel, "Back", "Back",
      {.anchor = {0.5f, 0}, .pivot = {1, 0}, .position = {-90, kPanelButtons}, .size = {200, MenuLook::kButtonHeight}},
      On(menu, &MainMenu::OpenPageButton, kMainPage));
  MakeMenuButton(
      panel, "Accessibility", "Accessibility",
      {.anchor = {0.5f, 0}, .pivot = {0, 0}, .position = {-70, kPanelButtons}, .size = {360, MenuLook::kButtonHeight}},
      On(menu, &MainMenu::OpenPageButton, kAccessibilityPage));
}

// The "quit the game?" panel over everything, on a shade that keeps taps off the menu under it.
GameObject* BuildQuitConfirm(engine::Ref<MainMenu> menu) {
  engine::UiCanvas* canvas = MakeCanvas("Quit Canvas", 20);
  engine::UiImage* shade = MakeImage(*canvas->gameObject, "Quit Shade", "", UiPlace::Fill());
  shade->color = Color::Hex(0x1e1410, 0.55f);
  GameObject& panel =
      *MakeImage(*shade->gameObject, "Quit Panel", "ui/panel", UiPlace::At({0.5f, 0.5f}, {0, 0}, {640, 360}))
           ->gameObject;
  MakeText(panel, "Question", "Close the café and quit?", 44, MenuLook::kInk,
           UiPlace::At({0.5f, 1}, {0, -60}, {580, 70}));
  MakeMenuButton(
      panel, "Stay", "Stay",
      {.anchor = {0.5f, 0}, .pivot = {1, 0}, .position = {-14, 50}, .size = {240, MenuLook::kButtonHeight}},
      On(menu, &MainMenu::CancelQuit));
  MakeMenuButton(
      panel, "Quit", "Quit",
      {.anchor = {0.5f, 0}, .pivot = {0, 0}, .position = {14, 50}, .size = {240, MenuLook::kButtonHeight}},
      On(menu, &MainMenu::ConfirmQuit));
  shade->gameObject->SetActive(false);
  return shade->gameObject;
}

}  // namespace

void BuildTitleScene() {
  engine::World::BuildScope scope(engine::World::Current());
  MakeCamera({0, 0, -10}, 50, Color::Hex(0x2e2420));
  BuildAudioManager();

  // The background, behind the menu's own canvas, with the look's rig.
  engine::UiCanvas* back = MakeCanvas("Background Canvas", -10);
  engine::UiImage* background =
      MakeImage(*back->gameObject, "Title Background", "ui/title/0", UiPlace::Fill());
  auto* backgroundAnimator = background->gameObject->AddComponent<engine::Animator>();
  backgroundAnimator->SetRig(std::make_unique<TitleBackgroundRig>(background));

  // Named "Canvas": the scene-management component finds it by that name. Its children are the pages.
  engine::UiCanvas* canvas = MakeCanvas("Canvas", 0);
  auto* menu = engine::CreateGameObject("MainMenu")->AddComponent<MainMenu>();
  menu->mainBGAnimator = backgroundAnimator;
  engine::Ref<MainMenu> ref(menu);
  BuildMainPage(*MakePage(*canvas, "Main Page"), ref);
  GameObject* characters = MakePage(*canvas, "Character Page");
  BuildCharacterPage(*characters, ref);
  characters->SetActive(false);
  GameObject* settings = MakePage(*canvas, "Settings Page");
  BuildSettingsPage(*settings, ref);
  settings->SetActive(false);
  GameObject* accessibility = MakePage(*canvas, "Accessibility Page");
  BuildAccessibilityPage(*accessibility, On(ref, &MainMenu::OpenPageButton, kSettingsPage));
  accessibility->SetActive(false);
  menu->quitConfirm = BuildQuitConfirm(ref);

  auto* scenes = engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
  AttachScreenFades(*scenes, true);
}

}  // namespace cafe
