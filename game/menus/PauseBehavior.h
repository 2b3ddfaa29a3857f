// The pause menu of a café day: freezes the game (time scale 0, looping sounds paused), shows the
// pause panel with one of two backgrounds, and resumes, restarts the day or returns to the title.
// `isPaused` stays true until the end of the frame that resumes, so the tap that pressed "resume"
// never walks the waiter. A day resumes at `resumeTimeScale`, the speed the level manager runs
// it at. Esc (a phone's back key too) opens and closes the menu, and a day pauses by itself when
// the game loses the player's attention (focus lost, minimised, sent to the background); nothing
// resumes by itself. A page shown over the café (the help) holds the day still under it, with no
// menu and no meow, and takes Esc first, so Esc goes back one page there too; pausing puts it away,
// so the menu never opens hidden behind it. While the day stands still, the rest of its canvas (the
// day's money, clock, buttons and lines) is drawn away, so the pause pages and the help stand alone
// over the dimmed café; it comes back as the day resumes. One per café scene (`Instance`).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneSingleton.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "game/saves/SceneManagement.h"

namespace cafe {

class PauseBehavior : public engine::SceneSingleton<PauseBehavior> {
 public:
  // scene data
  engine::Ref<engine::GameObject> pauseMenu;   // the pause panel (with a UiImage); its children are the pages
  engine::Ref<engine::GameObject> pauseShade;  // optional: dims the café and keeps taps off it while paused
  std::vector<engine::SpriteRef> pauseBackgrounds;  // at least two
  engine::Ref<engine::UiCanvas> canvas;             // SceneManagement's canvas
  engine::Ref<SceneManagement> sceneManagement;
  static inline bool isPaused = false;  // read by the waiter, which then ignores walking orders
  // The speed a day resumes at (the level manager's levelTestingSpeed in a café; 1 elsewhere).
  static inline float resumeTimeScale = 1;
  // optional: closes the page shown over the café (the help), and says whether one was open
  std::function<bool()> closePageInFront;

  // lifecycle
  void Awake() override;      // registers, takes SceneManagement and its canvas, listens to focus
  void Update() override;     // Esc opens the menu, or goes back a page, or resumes
  void OnDestroy() override;  // stops listening to focus

  // invoked by the pause panel's buttons (and the level manager at the start of every day)
  void PauseGame();
  void UnpauseGame();
  // A page of its own over the café (the help): the day stands still under it as under the menu,
  // but no menu, shade or meow shows; the release lets it run on (unless the menu has taken over).
  void HoldUnderPage();
  void ReleaseFromPage();
  void RestartGame();
  void ReturnToMainMenu();
  void OpenPageButton(int n);

  bool MenuShown() const;  // the pause panel is up

 private:
  void OnFocusChanged(bool hasFocus);
  engine::Routine DelayUnpauseGame();
  void HideHud();  // turns off what the canvas draws besides the menu and its shade, and keeps it
  void ShowHud();  // turns it back on
  bool heldUnderPage_ = false;
  std::vector<engine::Ref<engine::UiElement>> hiddenHud_;
  int focusListener_ = -1;
};

}  // namespace cafe
