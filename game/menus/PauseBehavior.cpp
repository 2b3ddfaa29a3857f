#include "game/menus/PauseBehavior.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Application.h"
#include "engine/render/Input.h"
#include "engine/ui/UiImage.h"
#include "game/audio/AudioManager.h"

namespace cafe {
namespace {

constexpr int kPausedCanvasOrder = 2;  // the café's canvas comes in front while paused
constexpr int kMainPage = 0;           // the page with resume, restart and the title

}  // namespace

void PauseBehavior::Awake() {
  if (!RegisterInstance()) return;
  sceneManagement = SceneManagement::Instance;
  if (SceneManagement* scenes = sceneManagement.Get()) canvas = scenes->canvas;
  engine::Ref<PauseBehavior> self(this);
  focusListener_ = engine::Application::AddFocusListener([self](bool hasFocus) {
    if (PauseBehavior* pause = self.Get()) pause->OnFocusChanged(hasFocus);
  });
}

void PauseBehavior::OnDestroy() {
  if (focusListener_ >= 0) engine::Application::RemoveFocusListener(focusListener_);
  focusListener_ = -1;
}

void PauseBehavior::Update() {
  if (!IsInstance() || !engine::Input::GetKeyDown(engine::Key::ESCAPE)) return;
  if (!MenuShown()) {
    if (closePageInFront && closePageInFront()) return;  // back one page: off the help, not on to the menu
    PauseGame();
    return;
  }
  // On a page of its own (the volumes) Esc goes back to the main pause page first.
  engine::GameObject* menu = pauseMenu.Get();
  const engine::Transform& pages = menu->transform;
  const bool onMainPage =
      pages.ChildCount() <= kMainPage || pages.GetChild(kMainPage)->gameObject->ActiveSelf();
  if (onMainPage) {
    UnpauseGame();
  } else {
    OpenPageButton(kMainPage);
  }
}

// The player has looked away: the day waits for them behind the pause menu.
void PauseBehavior::OnFocusChanged(bool hasFocus) {
  if (!hasFocus && !MenuShown()) PauseGame();
}

bool PauseBehavior::MenuShown() const {
  const engine::GameObject* menu = pauseMenu.Get();
  return menu && menu->ActiveSelf();
}

void PauseBehavior::PauseGame() {
  // The menu takes over a page's hold: the day stays still, and its looping sounds stay paused.
  const bool held = std::exchange(heldUnderPage_, false);
  if (closePageInFront) closePageInFront();  // a page over the café would hide the menu
  if (AudioManager* audio = AudioManager::Instance.Get()) {
    if (!held) audio->PauseLoopingSounds();
    audio->PlayRepeatingSound("Meow");
  }
  if (engine::UiCanvas* pages = canvas.Get()) pages->sortingOrder = kPausedCanvasOrder;
  HideHud();
  const int look = engine::Random::Range(0, 2);
  if (engine::GameObject* menu = pauseMenu.Get()) {
    auto* image = menu->GetComponent<engine::UiImage>();
    if (image && look < static_cast<int>(pauseBackgrounds.size())) {
      image->sprite = pauseBackgrounds[static_cast<size_t>(look)];
    }
    // The menu always opens on its main page, whichever page it was closed on.
    if (menu->transform.ChildCount() > kMainPage) SceneManagement::ActivateSingularChild(menu, kMainPage);
    menu->SetActive(true);
  }
  if (engine::GameObject* shade = pauseShade.Get()) shade->SetActive(true);
  engine::Time::timeScale = 0;
  isPaused = true;
}

void PauseBehavior::HoldUnderPage() {
  if (heldUnderPage_ || MenuShown()) return;
  heldUnderPage_ = true;
  HideHud();
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->PauseLoopingSounds();
  engine::Time::timeScale = 0;
  isPaused = true;
}

void PauseBehavior::ReleaseFromPage() {
  if (heldUnderPage_) UnpauseGame();
}

void PauseBehavior::UnpauseGame() {
  heldUnderPage_ = false;
  if (AudioManager* audio = AudioManager::Instance.Get()) audio->ResumeLoopingSounds();
  if (engine::UiCanvas* pages = canvas.Get()) pages->sortingOrder = 0;
  if (engine::GameObject* menu = pauseMenu.Get()) menu->SetActive(false);
  if (engine::GameObject* shade = pauseShade.Get()) shade->SetActive(false);
  ShowHud();
  engine::Time::timeScale = resumeTimeScale;
  StartRoutine(DelayUnpauseGame());
}

void PauseBehavior::RestartGame() {
  UnpauseGame();
  if (SceneManagement* scenes = sceneManagement.Get())
    scenes->LoadLevel(engine::SceneManager::ActiveSceneIndex());
}

void PauseBehavior::ReturnToMainMenu() {
  UnpauseGame();
  if (SceneManagement* scenes = sceneManagement.Get()) scenes->LoadLevel(0);
}

void PauseBehavior::OpenPageButton(int n) {
  engine::GameObject* menu = pauseMenu.Get();
  if (!menu) {
    engine::Log::Write("pauseMenu not found!");
    return;
  }
  SceneManagement::ActivateSingularChild(menu, n);
}

// Drawn away rather than deactivated, so nothing on them (a pulse, the goal's banner on its way
// down) is cut short.
void PauseBehavior::HideHud() {
  engine::UiCanvas* pages = canvas.Get();
  if (!pages) return;
  for (engine::Transform* child : pages->transform->Children()) {
    const engine::GameObject* page = child->gameObject;
    if (page == pauseMenu.Get() || page == pauseShade.Get()) continue;
    for (engine::UiElement* element : page->GetComponentsInChildren<engine::UiElement>(true)) {
      if (!element->enabled) continue;
      element->enabled = false;
      hiddenHud_.emplace_back(element);
    }
  }
}

void PauseBehavior::ShowHud() {
  for (const engine::Ref<engine::UiElement>& element : hiddenHud_) {
    if (element) element->enabled = true;
  }
  hiddenHud_.clear();
}

engine::Routine PauseBehavior::DelayUnpauseGame() {
  co_await engine::EndOfFrame{};
  isPaused = false;
}

}  // namespace cafe
