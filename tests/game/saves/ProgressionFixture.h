// A headless café run for the save-slot and scene-loading tests: a world with the scene manager
// attached, settings in memory (or a stand-in store the test hands in), analytics kept in memory,
// the data directory (where the device identifier lives) in a fresh temporary folder, a quiet log.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/StoredSettings.h"
#include "tests/engine/platform/TempDir.h"

namespace cafe::testing {

struct ProgressionFixture : ::testing::Test {
  engine::testing::TempDir dataDir;
  engine::MemorySettings* settings = nullptr;        // the store in use, owned by engine::Settings
  engine::MemoryAnalyticsSink* analytics = nullptr;  // owned by engine::Analytics
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::FixedStepDriver> driver;

  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    engine::Time::Reset();
    engine::SetDataDirectory(dataDir.Path());
    UseSettings(std::make_unique<engine::MemorySettings>());
    auto sink = std::make_unique<engine::MemoryAnalyticsSink>();
    analytics = sink.get();
    engine::Analytics::UseSink(std::move(sink));
    world = std::make_unique<engine::World>();
    driver = std::make_unique<engine::FixedStepDriver>(*world);
    engine::SceneManager::ClearRegistry();
    engine::SceneManager::Attach(*world);
  }
  void TearDown() override {
    engine::SceneManager::ClearRegistry();
    driver.reset();
    world.reset();
    engine::Analytics::UseSink(nullptr);
    engine::Settings::Use(nullptr);
    engine::ClearDataDirectory();
    engine::Log::SetEcho(true);
  }
  template <class Store>
  Store* UseSettings(std::unique_ptr<Store> store) {
    Store* raw = store.get();
    settings = raw;
    engine::Settings::Use(std::move(store));
    return raw;
  }
};

}  // namespace cafe::testing
