/*
 * Start takes the shared scene and audio managers, reads the current slot and dresses the page
 * from it; after that the menu only reacts, to its buttons and to Esc. Managers and panels are
 * looked up through their references at each use, so a missing one just skips its step. Page
 * changes go through OpenPageButton, and no current page is remembered: Update works it out from
 * which canvas child is active.
 */
#include "game/menus/MainMenu.h"

#include "engine/core/Log.h"
#include "engine/render/Application.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "game/saves/NewGame.h"
#include "game/saves/SaveSlot.h"
#include "game/saves/StoredValues.h"

namespace cafe {

void MainMenu::Start() {
  sceneManagement = SceneManagement::Instance;
  audioManager = AudioManager::Instance;
  if (SceneManagement* scenes = sceneManagement.Get()) canvas = scenes->canvas;
  const SaveSlot stored = SaveSlot::Current();
  slot = stored.Number();

  // Odd characters wear the teal look, even ones the coral look; the background follows.
  const int character = stored.Character();
  if (engine::Animator* background = mainBGAnimator.Get()) {
    background->SetTrigger(Parity(character) == 1 ? "FemBG" : "MascBG");
  }

  // A slot still on day 1 counts as not saved: no continue button, and no warning before a new
  // game.
  const bool saved = stored.Day() > 1;
  if (!saved) {
    if (engine::GameObject* button = continueButton.Get()) button->SetActive(false);
  }
  if (engine::GameObject* warning = newGameWarning.Get()) warning->SetActive(saved);

  if (AudioManager* audio = audioManager.Get()) {
    audio->StopMusic("BackgroundMusic");
    audio->PlayMusic("MenuMusic");
  }
}

void MainMenu::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::ESCAPE)) return;
  // An open quit panel takes Esc first, so the page beneath it doesn't change on the same press.
  if (IsAskingToQuit()) {
    CancelQuit();
    return;
  }
  // From any other page the back key goes back one page, as that page's Back button does.
  const engine::UiCanvas* pages = canvas.Get();
  // A missing or childless canvas counts as the main page, so Esc can still ask to quit and
  // GetChild is not reached without a child to return.
  const bool onMainPage = !pages || pages->transform->ChildCount() <= kMainPage ||
                          pages->transform->GetChild(kMainPage)->gameObject->ActiveSelf();
  if (onMainPage) {
    AskToQuit();
    return;
  }
  for (int n = 0; n < pages->transform->ChildCount(); ++n) {
    const engine::GameObject* page = pages->transform->GetChild(n)->gameObject;
    if (!page->ActiveSelf()) continue;
    for (engine::Button* button : page->GetComponentsInChildren<engine::Button>()) {
      if (button->gameObject->name == "Back") {
        // Clicking the page's own button runs whatever it is wired to, so a page whose Back leads
        // somewhere other than the main page still goes there.
        button->Click();
        return;
      }
    }
  }
  // Reached when no active page offers a Back button.
  OpenPageButton(kMainPage);
}

void MainMenu::NewGame() {
  // Comes before the fade, so the slot is already reset when the café scene loads.
  StartNewGame(slot, 1);  // in the first café
  if (engine::GameObject* button = continueButton.Get()) button->SetActive(false);
  if (SceneManagement* scenes = sceneManagement.Get()) StartRoutine(scenes->StartFadeToLoad(kCafeScene));
}

void MainMenu::ContinueGame() {
  if (SceneManagement* scenes = sceneManagement.Get()) scenes->LoadLevel(kShopScene);
}

void MainMenu::OpenPageButton(int n) {
  engine::UiCanvas* pages = canvas.Get();
  if (!pages) {
    engine::Log::Write("mainMenuCanvas not found!");
    return;
  }
  SceneManagement::ActivateSingularChild(pages->gameObject, n);
}

// ---- the quit confirm panel ----

void MainMenu::AskToQuit() {
  if (engine::GameObject* panel = quitConfirm.Get()) panel->SetActive(true);
}

void MainMenu::CancelQuit() {
  if (engine::GameObject* panel = quitConfirm.Get()) panel->SetActive(false);
}

void MainMenu::ConfirmQuit() {
  engine::Application::Quit();
}

bool MainMenu::IsAskingToQuit() const {
  const engine::GameObject* panel = quitConfirm.Get();
  return panel && panel->ActiveSelf();
}

}  // namespace cafe
