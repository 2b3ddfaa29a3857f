// The game's scenes by build index, and the developer scenes by name. Each scene is a builder
// that makes the scene's objects into the current world; RegisterGameScenes hands them to the
// engine's scene manager, which loads them by build index:
//   0 title screen and menus   1-3 the three cafés (café n is scene n)   4 end of day
//   5 café list and upgrade shop
#pragma once

#include <string>
#include <vector>

namespace cafe {

// the game's scenes
void BuildTitleScene();         // 0
void BuildCafeScene(int cafe);  // 1-3: cafe 0-2
void BuildEndScene();           // 4
void BuildShopScene();          // 5
void RegisterGameScenes();      // registers 0-5 with the scene manager

// developer scenes (`--dev-scene NAME`)
std::vector<std::string> DevSceneNames();
bool RegisterDevScene(const std::string& name);  // as build index 0; false for an unknown name

}  // namespace cafe
