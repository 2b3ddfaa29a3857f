/*
 * Holds the quit flag, the focus state and the focus listeners, and passes a change of focus on to
 * them.
 */
#include "engine/render/Application.h"

#include <map>

namespace engine {
namespace {
bool quitRequested = false;
bool hasFocus = true;
int nextListener = 1;
std::map<int, Application::FocusListener>& Listeners() {
  static std::map<int, Application::FocusListener> listeners;
  return listeners;
}
}  // namespace

bool Application::QuitRequested() {
  return quitRequested;
}
void Application::Quit() {
  quitRequested = true;
}
void Application::ClearQuitRequest() {
  quitRequested = false;
}

bool Application::HasFocus() {
  return hasFocus;
}

int Application::AddFocusListener(FocusListener listener) {
  const int id = nextListener++;
  Listeners()[id] = std::move(listener);
  return id;
}

void Application::RemoveFocusListener(int id) {
  Listeners().erase(id);
}

void Application::SetFocus(bool focused) {
  // Repeated reports stop here. Focus starts as true, so a first SetFocus(true) calls nobody.
  if (focused == hasFocus) return;
  hasFocus = focused;
  // A listener may remove itself (or another); call a copy.
  const auto listeners = Listeners();
  // Runs in order of id, which is order of registration. A listener removed during the round is
  // still called in it; one added waits for the next change.
  for (const auto& [id, listener] : listeners) {
    if (listener) listener(focused);
  }
}

}  // namespace engine
