#include "game/day/EndScreen.h"

namespace cafe {

void EndScreen::Awake() {}
void EndScreen::Start() {}
void EndScreen::Win() {}
void EndScreen::Fail() {}
void EndScreen::Restart() {}
void EndScreen::NextDay() {}
void EndScreen::Upgrade() {}
void EndScreen::ReturnToMainMenu() {}
void EndScreen::SetActionButton(const std::string&, void (EndScreen::*)()) {}
void EndScreen::LoadCafe(int) {}

}  // namespace cafe
