// The audio manager's two volumes kept in the save slots: a scene management plugs its store into
// the audio manager when it wakes, so the volumes live under the slot-less "Music" and "SFX"
// properties, each write reported as one "Save" event, and read back in the next run.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/saves/SceneManagement.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

struct VolumeStoreTest : testing::ProgressionFixture {
  void SetUp() override {
    ProgressionFixture::SetUp();
    AudioManager::volumeStore = {};
  }
  void TearDown() override {
    ProgressionFixture::TearDown();
    AudioManager::volumeStore = {};
  }
  // The two components as a scene holds them; the audio manager has no entries.
  void MakeScene() {
    engine::World::BuildScope scope(*world);
    engine::CreateGameObject("AudioManager")->AddComponent<AudioManager>();
    engine::CreateGameObject("SceneManagement")->AddComponent<SceneManagement>();
  }
};

TEST_F(VolumeStoreTest, AFirstRunStoresBothVolumesAsFullInTheSaveSlots) {
  MakeScene();
  driver->Step();
  EXPECT_EQ(settings->GetInt("Music", -1), 100);
  EXPECT_EQ(settings->GetInt("SFX", -1), 100);
  EXPECT_EQ(analytics->Events().size(), 2u);  // one Save event per stored volume
}

TEST_F(VolumeStoreTest, StoredVolumesAreReadBackAndChangesWrittenThroughTheSaveSlots) {
  settings->SetInt("Music", 30);
  settings->SetInt("SFX", 80);
  MakeScene();
  driver->Step();
  EXPECT_EQ(AudioManager::musicVolume, 30);
  EXPECT_EQ(AudioManager::sfxVolume, 80);
  analytics->Clear();
  AudioManager::Instance->SetSFXVolume(45);
  EXPECT_EQ(settings->GetInt("SFX"), 45);
  EXPECT_EQ(settings->GetInt("Music"), 30);
  ASSERT_EQ(analytics->Events().size(), 1u);
  EXPECT_EQ(analytics->Events()[0].name, "Save");
}

}  // namespace
}  // namespace cafe
