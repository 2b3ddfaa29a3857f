// The program's life as the game sees it: a request to quit (the window's close button, or the
// game itself) and the app losing or regaining the player's attention (focus lost, minimised,
// sent to the background on a phone). Components listen for focus changes to pause or save;
// the program flushes the stored settings on every loss of focus and at quit. The window's
// event pump reports the changes; tests call the same functions.
#pragma once

#include <functional>

namespace engine {

class Application {
 public:
  // quitting
  static bool QuitRequested();
  static void Quit();              // ask the program to end after this frame
  static void ClearQuitRequest();  // tests

  // focus
  static bool HasFocus();
  using FocusListener = std::function<void(bool hasFocus)>;
  static int AddFocusListener(FocusListener listener);  // returns an id for removal
  static void RemoveFocusListener(int id);
  static void SetFocus(bool hasFocus);  // calls the listeners when the focus changes
};

}  // namespace engine
