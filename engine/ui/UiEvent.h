// A list of listeners a widget calls: a button's clicks, a slider's value changes. Listeners are
// called in the order they were added; one may add or remove listeners while being called
// (the call goes to the list as it was).
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  int ListenerCount() const { return static_cast<int>(listeners_.size()); }
  void Invoke(Args... args) const {
    const auto listeners = listeners_;
    for (const auto& listener : listeners) {
      if (listener) listener(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
