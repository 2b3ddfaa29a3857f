// The real scenes played end to end as a player plays them: a café day tapped on the floor and
// on its screen (the pause button, the menu), and the scenes a day leads into (the end of the
// day, the shop, the title), all headless on the menus' fixture with the café's draw order,
// seed and game trace added. A test can open a café with a change to its built objects before
// their first frame (what the program's options would set), play with a copy of the assets
// where a table or layout is edited, and keep its settings in a real file in the data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/HitTest.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/FileSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "game/customers/Customer.h"
#include "game/customers/CustomerGroup.h"
#include "game/customers/CustomerSpawner.h"
#include "game/trace/GameTrace.h"
#include "game/day/LevelManager.h"
#include "game/service/Player.h"
#include "game/service/Table.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/game/scenes/MenuSceneFixture.h"

namespace cafe::testing {

struct PlayedDayFixture : MenuSceneFixture {
  std::unique_ptr<engine::testing::TempDir> assets;  // an edited copy of the assets, when in use
  std::optional<std::string> previousAssets;         // CATCAFE_ASSET_DIR before the copy

  void SetUp() override {
    MenuSceneFixture::SetUp();
    engine::Random::InitState(7);
    engine::InstallDrawOrder(*world);
    GameTrace::CaptureInMemory();
  }
  void TearDown() override {
    GameTrace::Close();
    if (assets) {
      if (previousAssets) {
        setenv("CATCAFE_ASSET_DIR", previousAssets->c_str(), 1);
      } else {
        unsetenv("CATCAFE_ASSET_DIR");
      }
    }
    MenuSceneFixture::TearDown();
    // A test that changed the time scale (a day's speed, a pause) leaves none behind.
    engine::Time::timeScale = 1;
  }

  // ---- the assets ----

  // From here on the scenes read a copy of the assets with `file` (relative to the assets
  // folder) holding `text`.
  void EditAsset(const std::string& file, const std::string& text) {
    if (!assets) {
      assets = std::make_unique<engine::testing::TempDir>();
      std::filesystem::copy(engine::AssetDirectory(), assets->Path(),
                            std::filesystem::copy_options::recursive);
      if (const char* previous = std::getenv("CATCAFE_ASSET_DIR")) previousAssets = previous;
      setenv("CATCAFE_ASSET_DIR", assets->Path().c_str(), 1);
    }
    engine::testing::WriteFile(assets->Path() / file, text);
  }

  // ---- settings kept in a real file ----

  std::filesystem::path SettingsFile() const { return dataDir.Path() / "settings.txt"; }
  // From here on the settings live in that file; `settings` (the memory store) is gone.
  void UseSettingsFile() {
    settings = nullptr;
    engine::Settings::Use(engine::FileSettings::Open(SettingsFile()));
  }
  static int Stored(const std::string& key) { return engine::Settings::Current().GetInt(key, -1); }
  // What a fresh start of the program would read from the disk now.
  int OnDisk(const std::string& key) const {
    return engine::FileSettings::Open(SettingsFile())->GetInt(key, -1);
  }

  // ---- opening scenes ----

  // Slot 0 on its `day`th day in café `cafe` (0-2); then the café, with `change` applied to its
  // objects as they are built, before any of them wakes. The screen's entry fade takes every tap
  // for the first second.
  void OpenCafe(int cafe, int day, std::function<void()> change = nullptr) {
    SceneManagement::SaveProperty(std::nullopt, SceneManagement::CURRENT_SLOT_NUMBER, 0);
    SceneManagement::SaveProperty(0, SceneManagement::DAY_NUMBER, day);
    SceneManagement::SaveProperty(0, SceneManagement::CAFE, cafe);
    OpenCafeAsStored(cafe + 1, std::move(change));
  }
  // Café scene `scene` (1-3) on whatever the settings hold.
  void OpenCafeAsStored(int scene, std::function<void()> change = nullptr) {
    if (change) {
      engine::SceneManager::Register(scene, "café " + std::to_string(scene), [scene, change] {
        engine::World::BuildScope scope(engine::World::Current());
        BuildCafeScene(scene - 1);
        change();
      });
    }
    engine::SceneManager::LoadNow(scene);
    Step(1);
  }

  // The component of a type in the scene being built (before it has woken, so before any
  // Instance is set), for a change to a newly built café.
  template <class T>
  static T& Built() {
    T* found = engine::World::Current().FindObjectOfType<T>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }

  // ---- stepping ----

  void Step(int frames) { driver->Step(frames); }
  void StepSeconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Steps until the condition holds or the seconds of frames run out; true when it held.
  bool StepUntil(const std::function<bool()>& condition, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (condition()) return true;
      driver->Step();
    }
    return condition();
  }

  // ---- taps on the floor (buttons are tapped by their path, MenuSceneFixture::Tap) ----

  // A finger's tap at a world point: down in the next frame, up in the one after.
  void TapAt(engine::Vector2 at) {
    const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint({at.x, at.y, 0});
    engine::Input::InjectTap({screen.x, screen.y});
    Step(2);
  }
  // A table a little above its middle, where a player taps it.
  void TapTable(int index) {
    const engine::Vector3 at = Day().tableList[static_cast<size_t>(index)]->transform->Position();
    TapAt({at.x, at.y + 5});
  }
  // A cat on its body, a little above its feet.
  void TapCat(const Customer& cat) {
    const engine::Vector3 at = cat.transform->Position();
    TapAt({at.x, at.y + 6});
  }

  // ---- the café's parts ----

  static LevelManager& Day() { return *LevelManager::Instance; }
  static CustomerSpawner& Door() { return *CustomerSpawner::Instance; }
  static Table& TableAt(int index) { return *Day().tableList[static_cast<size_t>(index)]; }
  // The waiting line, front first.
  static std::vector<CustomerGroup*> Line() {
    std::vector<CustomerGroup*> line;
    for (const auto& group : Door().customerGroupQueue.ToList()) {
      if (group) line.push_back(group.Get());
    }
    return line;
  }
  static std::vector<Customer*> Members(const CustomerGroup& group) {
    std::vector<Customer*> members;
    for (const auto& m : group.CustomerList()) {
      if (m) members.push_back(m.Get());
    }
    return members;
  }
  // The customers seated at a table, in the order seated.
  static std::vector<Customer*> SeatedAt(const Table& table) {
    std::vector<Customer*> seated;
    for (const auto& c : table.customers) {
      if (c) seated.push_back(c.Get());
    }
    return seated;
  }
  // Every group object still in the scene, waiting or not.
  size_t GroupObjects() const { return world->FindObjectsOfType<CustomerGroup>(true).size(); }
  bool WaitForGroups(int count, double seconds) {
    return StepUntil([count] { return static_cast<int>(Line().size()) >= count; }, seconds);
  }
  // Makes a waiting member run out of patience now, with an anger wait of `grace` seconds.
  static void AngerSoon(Customer& cat, float grace) {
    cat.angerThreshold = grace;
    cat.remainingTime = 0.001f;
  }

  // ---- the trace and the log ----

  static std::vector<nlohmann::ordered_json> Events(const std::string& name) {
    std::vector<nlohmann::ordered_json> out;
    for (const auto& e : GameTrace::Captured()) {
      if (e["event"] == name) out.push_back(e);
    }
    return out;
  }
  static bool Happened(const std::string& name) { return !Events(name).empty(); }
  static int Logged(const std::string& part) {
    int count = 0;
    for (const std::string& line : engine::Log::Lines())
      count += line.find(part) != std::string::npos ? 1 : 0;
    return count;
  }
};

}  // namespace cafe::testing
