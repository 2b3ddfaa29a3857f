// The title screen's controller (scene 0): starts a new game in the current save slot or
// continues it in the shop, switches the menu's pages, picks the title background for the chosen
// character's look and starts the menu music. Esc (a phone's back key too) goes back to the main
// page, and there asks before quitting through a small confirm panel.
#pragma once

#include "engine/core/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/UiCanvas.h"
#include "game/audio/AudioManager.h"
#include "game/saves/SceneManagement.h"

namespace cafe {

class MainMenu : public engine::Component {
 public:
  static constexpr int kCafeScene = 1;  // a new game opens the first café
  static constexpr int kShopScene = 5;  // continuing opens the café list and upgrade shop
  static constexpr int kMainPage = 0;   // the canvas's first page: new game, continue, settings

  // scene data
  engine::Ref<engine::Animator> mainBGAnimator;  // the title background; triggers "FemBG", "MascBG"
  engine::Ref<SceneManagement> sceneManagement;  // taken on the first frame
  engine::Ref<AudioManager> audioManager;        // taken on the first frame
  engine::Ref<engine::UiCanvas> canvas;          // SceneManagement's canvas; its children are the pages
  engine::Ref<engine::GameObject> continueButton;
  engine::Ref<engine::GameObject> newGameWarning;  // "starting over replaces your café", shown when saved
  engine::Ref<engine::GameObject> quitConfirm;     // the "quit the game?" panel, hidden until Esc
  int slot = 0;                                    // the current save slot

  // lifecycle
  void Start() override;
  void Update() override;  // Esc: back to the main page, then asks before quitting; again keeps playing

  // invoked by the menu's buttons
  void NewGame();
  void ContinueGame();
  void OpenPageButton(int n);

  // the quit confirm panel
  void AskToQuit();
  void CancelQuit();
  void ConfirmQuit();  // ends the program after this frame
  bool IsAskingToQuit() const;
};

}  // namespace cafe
