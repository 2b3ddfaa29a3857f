// The audio manager: one per run across scene changes, sources for every entry, the two stored
// volumes (through a stand-in for the save slots' store; the real one is tested with the save slots), the
// random variation of repeating sounds, unknown names, pausing the looping sounds while the music plays on,
// music that arrives after its render, and the real sound tables.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/core/FrameDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/StoredSettings.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioManagerBuilder.h"
#include "tests/game/saves/ProgressionFixture.h"

namespace cafe {
namespace {

// Makes a clip of constant samples, two for each step of the sample rate. The doubling comes after
// the cast, so the count stays even for a fractional length too. The default two seconds outlast
// the stretches the tests play, so a sound does not end by itself in the middle of a check.
engine::ClipRef TestClip(const std::string& name, float seconds = 2) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->name = name;
  clip->samples.assign(static_cast<size_t>(seconds * engine::AudioClip::kSampleRate) * 2, 0.25f);
  return clip;
}

using Volume = AudioManager::Volume;

// The volume store, standing in for the save slots': what was stored, and how many writes.
struct StoredVolumes {
  // Static, and so shared by all the tests in the process; SetUp empties both. A key that is
  // absent means never stored, which differs from a stored 0.
  static inline std::map<Volume, int> values;
  static inline int writes = 0;
  static std::optional<int> Load(Volume which) {
    auto found = values.find(which);
    return found == values.end() ? std::nullopt : std::optional<int>(found->second);
  }
  // Counts every call, even one that stores the same value again, so that needless writes show up.
  static void Save(Volume which, int volume) {
    values[which] = volume;
    ++writes;
  }
  // Gives -1 for a volume never stored; no volume from 0 to 100 can be mistaken for it.
  static int Of(Volume which) { return Load(which).value_or(-1); }
};

// The progression tests' headless run (world, scene manager, settings and analytics in memory)
// with a mixer and a volume store of its own installed.
struct AudioManagerTest : testing::ProgressionFixture {
  // A member of the fixture, so it is still alive while TearDown takes the world apart.
  engine::Mixer mixer;
  engine::Mixer* previousMixer = nullptr;

  // Everything here must be in place before a test's first Step, when the manager reads the store
  // and sets up its sources. The random state is fixed so that the varied volumes and pitches are
  // the same on each run.
  void SetUp() override {
    ProgressionFixture::SetUp();
    engine::Random::InitState(7);
    previousMixer = engine::Mixer::SetCurrent(&mixer);
    AudioManager::musicVolume = AudioManager::sfxVolume = -1;  // the manager must set both
    StoredVolumes::values.clear();
    StoredVolumes::writes = 0;
    AudioManager::volumeStore = {&StoredVolumes::Load, &StoredVolumes::Save};
  }
  void TearDown() override {
    ProgressionFixture::TearDown();  // the world and its sources go before the mixer does
    engine::Mixer::SetCurrent(previousMixer);
    // The store is static, so it is emptied here to keep these functions from serving whatever
    // runs next.
    AudioManager::volumeStore = {};
  }

  // A manager with small tables of test clips, as a scene would hold them.
  static AudioManager* MakeManager(const std::string& objectName = "AudioManager") {
    // The tables are filled in after the component is added. The tests then step the driver before
    // they use a source, since the sources are made on the manager's first frame.
    engine::World::BuildScope scope(engine::World::Current());
    auto* manager = engine::CreateGameObject(objectName)->AddComponent<AudioManager>();
    Sound click;
    click.name = "ButtonClick";
    click.clip = TestClip("click", 0.2f);
    click.volume = 0.2f;  // what the scene holds never takes effect
    Sound clock;
    clock.name = "Clock";
    clock.clip = TestClip("clock");
    clock.loop = true;
    Sound stopped;
    stopped.name = "Kettle";
    stopped.clip = TestClip("kettle");
    stopped.loop = true;
    // The order counts: an entry's position becomes part of its child object's name, as in "Sound
    // 1 Clock".
    manager->sounds = {click, clock, stopped};
    RepeatingSound hiss;
    hiss.name = "Hiss";
    hiss.clip = TestClip("hiss", 0.3f);
    manager->soundsRepeat = {hiss};
    Music background;
    background.name = "BackgroundMusic";
    background.clip = TestClip("background");
    Music menu;
    menu.name = "MenuMusic";
    menu.clip = TestClip("menu");
    // The tests with late music reach these by index: 0 is the background track and 1 the menu's.
    manager->musics = {background, menu};
    return manager;
  }
  AudioManager& Manager() { return *AudioManager::Instance; }
  // For names known to be in the table, and only after the first frame: the Find methods give null
  // for an unknown name, and that is not checked here. The same holds for the two helpers below.
  engine::AudioSource& SoundSource(const std::string& name) {
    return *Manager().FindSound(name)->audioSource;
  }
  engine::AudioSource& RepeatSource(const std::string& name) {
    return *Manager().FindRepeatingSound(name)->audioSource;
  }
  engine::AudioSource& MusicSource(const std::string& name) {
    return *Manager().FindMusic(name)->audioSource;
  }
};

TEST_F(AudioManagerTest, FirstLaunchPlaysAtFullVolumeAndStoresBothAs100) {
  MakeManager();
  // The store is empty, so this first frame must choose 100 for both volumes and write them back.
  driver->Step();
  EXPECT_EQ(AudioManager::musicVolume, 100);
  EXPECT_EQ(AudioManager::sfxVolume, 100);
  EXPECT_EQ(StoredVolumes::Of(Volume::MUSIC), 100);
  EXPECT_EQ(StoredVolumes::Of(Volume::SFX), 100);
  EXPECT_EQ(StoredVolumes::writes, 2);  // once each

  Manager().PlaySound("ButtonClick");
  Manager().PlayMusic("MenuMusic");
  EXPECT_TRUE(SoundSource("ButtonClick").IsPlaying());
  // Full volume is 1 on the source; the 0.2 in the test table has been replaced.
  EXPECT_FLOAT_EQ(SoundSource("ButtonClick").volume, 1);
  EXPECT_TRUE(MusicSource("MenuMusic").IsPlaying());
  // Music entries have no loop flag set in the test tables, so the manager itself must make the
  // track loop.
  EXPECT_TRUE(MusicSource("MenuMusic").loop);
  EXPECT_FLOAT_EQ(MusicSource("MenuMusic").volume, 1);
}

TEST_F(AudioManagerTest, StoredVolumesAreReadBackOnTheFirstFrame) {
  // Filled directly, not through Save, as if an earlier run had left these values.
  StoredVolumes::values = {{Volume::MUSIC, 30}, {Volume::SFX, 80}};
  MakeManager();
  driver->Step();
  EXPECT_EQ(AudioManager::musicVolume, 30);
  EXPECT_EQ(AudioManager::sfxVolume, 80);
  Manager().PlaySound("ButtonClick");
  Manager().PlayMusic("BackgroundMusic");
  // A percentage becomes a fraction on the source: 80 gives 0.8 for effects and 30 gives 0.3 for
  // music.
  EXPECT_FLOAT_EQ(SoundSource("ButtonClick").volume, 0.8f);
  EXPECT_FLOAT_EQ(MusicSource("BackgroundMusic").volume, 0.3f);
  EXPECT_EQ(StoredVolumes::Of(Volume::MUSIC), 30);
}

TEST_F(AudioManagerTest, WithoutAStoreTheVolumesStartFullAndAreNotKept) {
  // Replaces the store that SetUp installed with one that has no functions, so loading and saving
  // must both be skipped.
  AudioManager::volumeStore = {};
  MakeManager();
  driver->Step();
  EXPECT_EQ(AudioManager::musicVolume, 100);
  EXPECT_EQ(AudioManager::sfxVolume, 100);
  Manager().SetMusicVolume(40);
  EXPECT_EQ(AudioManager::musicVolume, 40);
  // The test store is no longer connected, so a write counted here would have come through a
  // leftover path.
  EXPECT_EQ(StoredVolumes::writes, 0);
}

TEST_F(AudioManagerTest, EveryEntryGetsASourceOnANamedChild) {
  MakeManager();
  driver->Step();
  // A child's name is built from its table, its position there and the entry's name.
  for (const char* name : {"Sound 0 ButtonClick", "Sound 1 Clock", "RepeatingSound 0 Hiss",
                           "Music 0 BackgroundMusic", "Music 1 MenuMusic"}) {
    engine::GameObject* child = world->Find(name);
    ASSERT_NE(child, nullptr) << name;
    EXPECT_EQ(child->transform.Parent(), &Manager().gameObject->transform) << name;
  }
  // A sound's loop flag reaches its source, while a repeating sound's source does not loop: it is
  // started anew by each call.
  EXPECT_TRUE(SoundSource("Clock").loop);
  EXPECT_FALSE(SoundSource("ButtonClick").loop);
  EXPECT_FALSE(RepeatSource("Hiss").loop);
}

TEST_F(AudioManagerTest, HalfEffectsVolumeVariesRepeatingSoundsAroundIt) {
  MakeManager();
  driver->Step();
  Manager().SetSFXVolume(50);
  EXPECT_EQ(StoredVolumes::Of(Volume::SFX), 50);
  Manager().PlaySound("ButtonClick");
  EXPECT_FLOAT_EQ(SoundSource("ButtonClick").volume, 0.5f);
  // The limits start beyond anything expected, the lows high and the highs low, so the first pass
  // replaces all four.
  float lowest = 1, highest = 0, lowestPitch = 2, highestPitch = 0;
  for (int i = 0; i < 300; ++i) {
    Manager().PlayRepeatingSound("Hiss");
    mixer.Advance(64);  // the output lets the replaced voice go
    const engine::AudioSource& hiss = RepeatSource("Hiss");
    EXPECT_TRUE(hiss.IsPlaying());
    lowest = std::min(lowest, hiss.volume);
    highest = std::max(highest, hiss.volume);
    lowestPitch = std::min(lowestPitch, hiss.pitch);
    highestPitch = std::max(highestPitch, hiss.pitch);
  }
  // The variation is at most 5% either way: 0.5 times 0.95 is 0.475 and 0.5 times 1.05 is 0.525.
  // Pitch varies by the same share around 1.
  EXPECT_GE(lowest, 0.475f);
  EXPECT_LE(highest, 0.525f);
  EXPECT_GE(lowestPitch, 0.95f);
  EXPECT_LE(highestPitch, 1.05f);
  // The full spread would be 0.05 for volume and 0.1 for pitch. Asking for over 60% of each proves
  // that the values really vary, without needing the 300 draws to reach the ends.
  EXPECT_GT(highest - lowest, 0.03f) << "no variation";
  EXPECT_GT(highestPitch - lowestPitch, 0.06f) << "no variation";
}

TEST_F(AudioManagerTest, AVolumeChangeIsStoredOnceWhateverTheNumberOfEntries) {
  MakeManager();
  driver->Step();
  // The first frame has already stored both volumes, so the count starts again from here.
  StoredVolumes::writes = 0;
  Manager().PlayMusic("BackgroundMusic");
  Manager().SetMusicVolume(40);
  // One write although there are two tracks: the sources are updated one by one, but the value is
  // stored once.
  EXPECT_EQ(StoredVolumes::writes, 1);
  EXPECT_EQ(StoredVolumes::Of(Volume::MUSIC), 40);
  EXPECT_EQ(AudioManager::musicVolume, 40);
  EXPECT_FLOAT_EQ(MusicSource("BackgroundMusic").volume, 0.4f);  // a playing track follows at once
  EXPECT_FLOAT_EQ(MusicSource("MenuMusic").volume, 0.4f);
  Manager().SetSFXVolume(20);
  // The count runs on: one write for the music and one for the effects.
  EXPECT_EQ(StoredVolumes::writes, 2);
  // Both effect tables follow the one effects volume, even for sounds that are not playing.
  EXPECT_FLOAT_EQ(SoundSource("Clock").volume, 0.2f);
  EXPECT_FLOAT_EQ(RepeatSource("Hiss").volume, 0.2f);
}

TEST_F(AudioManagerTest, VolumesOutsideTheSliderRangeAreClampedWithOneLine) {
  MakeManager();
  driver->Step();
  engine::Log::Clear();
  Manager().SetSFXVolume(250);
  Manager().SetMusicVolume(-5);
  // The store must receive the clamped value, not the one passed in: 250 becomes 100 and -5
  // becomes 0.
  EXPECT_EQ(StoredVolumes::Of(Volume::SFX), 100);
  EXPECT_EQ(StoredVolumes::Of(Volume::MUSIC), 0);
  EXPECT_EQ(engine::Log::Lines().size(), 2u);  // one clamp line each
}

TEST_F(AudioManagerTest, UnknownNamesAreLoggedOnlyByPlayAndResume) {
  MakeManager();
  driver->Step();
  const std::string line = "Audio manager sound not found in list: Nope";
  // Holds a pointer to the method, so that one loop can put the same unknown name to all seven
  // calls and compare the lines each leaves.
  struct Case {
    const char* what;
    void (AudioManager::*call)(const std::string&);
    int lines;
  };
  const Case cases[] = {{"PlaySound", &AudioManager::PlaySound, 1},
                        {"PlayRepeatingSound", &AudioManager::PlayRepeatingSound, 1},
                        {"ResumeSound", &AudioManager::ResumeSound, 1},
                        {"StopSound", &AudioManager::StopSound, 0},
                        {"StopRepeatingSound", &AudioManager::StopRepeatingSound, 0},
                        {"PlayMusic", &AudioManager::PlayMusic, 0},
                        {"StopMusic", &AudioManager::StopMusic, 0}};
  for (const Case& c : cases) {
    engine::Log::Clear();
    (Manager().*c.call)("Nope");
    EXPECT_EQ(engine::Log::Count(line), c.lines) << c.what;
    // The total is checked too, so a call cannot pass by logging some other message.
    EXPECT_EQ(engine::Log::Lines().size(), static_cast<size_t>(c.lines)) << c.what;
  }
  // Names are exact: a sound of another table or another case is not found either.
  engine::Log::Clear();
  Manager().PlaySound("buttonclick");
  Manager().PlaySound("Hiss");
  EXPECT_EQ(engine::Log::Lines().size(), 2u);
}

TEST_F(AudioManagerTest, StopSoundSilencesALoopingSound) {
  MakeManager();
  driver->Step();
  Manager().PlaySound("Clock");
  EXPECT_TRUE(SoundSource("Clock").IsPlaying());
  // The entry keeps its own flag beside the state of the source, and the two must agree after both
  // play and stop.
  EXPECT_TRUE(Manager().FindSound("Clock")->isPlaying);
  mixer.Advance(4800);
  Manager().StopSound("Clock");
  EXPECT_FALSE(SoundSource("Clock").IsPlaying());
  EXPECT_FALSE(Manager().FindSound("Clock")->isPlaying);
  // The mixer needs to run on after the stop before it lets the voice go; only then can the count
  // be zero.
  mixer.Advance(4800);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(AudioManagerTest, PausingStopsTheClockWhileTheMusicPlaysOn) {
  MakeManager();
  driver->Step();
  Manager().PlaySound("Kettle");
  Manager().StopSound("Kettle");  // stopped before the pause: not recorded, not resumed
  Manager().PlaySound("Clock");
  Manager().PlayMusic("BackgroundMusic");
  // Half a second of sound, so that the clock and the music both stand well past their beginnings.
  mixer.Advance(engine::AudioClip::kSampleRate / 2);
  const double clockAt = SoundSource("Clock").Time();
  const double musicAt = MusicSource("BackgroundMusic").Time();
  // Makes the checks below meaningful: if the clock were still near zero, carrying on and starting
  // again would look the same.
  ASSERT_GT(clockAt, 0.4);

  Manager().PauseLoopingSounds();
  // Only sounds that loop and are playing are recorded: the kettle loops but was stopped, and the
  // music is left out though it loops too.
  EXPECT_EQ(Manager().currentLoopingSounds, std::vector<std::string>{"Clock"});
  mixer.Advance(engine::AudioClip::kSampleRate / 2);
  // Paused is a state of its own: the source is not playing, yet it keeps its position, which a
  // stop need not do.
  EXPECT_TRUE(SoundSource("Clock").IsPaused());
  EXPECT_FALSE(SoundSource("Clock").IsPlaying());
  EXPECT_NEAR(SoundSource("Clock").Time(), clockAt, 0.01);
  EXPECT_TRUE(MusicSource("BackgroundMusic").IsPlaying());
  // The mixer ran for another half second, so the music must have moved on by about 0.5; 0.4
  // leaves a margin.
  EXPECT_GT(MusicSource("BackgroundMusic").Time(), musicAt + 0.4);

  Manager().ResumeLoopingSounds();
  EXPECT_TRUE(SoundSource("Clock").IsPlaying());
  EXPECT_FALSE(SoundSource("Kettle").IsPlaying());
  mixer.Advance(engine::AudioClip::kSampleRate / 10);
  // With the clock paused at about 0.5, a tenth of a second more gives about 0.6. A restart would
  // give 0.1 and fail.
  EXPECT_NEAR(SoundSource("Clock").Time(), clockAt + 0.1, 0.01);  // where it was, not restarted
}

// A paused looping sound stays paused until the resume or a new PlaySound of it, which starts it
// again from the beginning; the later resume leaves it playing where it is.
TEST_F(AudioManagerTest, PlayingAPausedLoopingSoundStartsItAgain) {
  MakeManager();
  driver->Step();
  Manager().PlaySound("Clock");
  mixer.Advance(engine::AudioClip::kSampleRate / 2);
  Manager().PauseLoopingSounds();
  ASSERT_TRUE(SoundSource("Clock").IsPaused());

  Manager().PlaySound("Clock");
  EXPECT_TRUE(SoundSource("Clock").IsPlaying());
  EXPECT_FALSE(SoundSource("Clock").IsPaused());
  EXPECT_TRUE(Manager().FindSound("Clock")->isPlaying);
  mixer.Advance(engine::AudioClip::kSampleRate / 10);
  // Started again from zero, a tenth of a second reads 0.1; carrying on from the pause would read
  // about 0.6.
  EXPECT_NEAR(SoundSource("Clock").Time(), 0.1, 0.01);

  Manager().ResumeLoopingSounds();
  EXPECT_TRUE(SoundSource("Clock").IsPlaying());
  mixer.Advance(engine::AudioClip::kSampleRate / 10);
  // The position goes on from 0.1 to 0.2. Had the resume started the clock again, it would read
  // 0.1.
  EXPECT_NEAR(SoundSource("Clock").Time(), 0.2, 0.01);
}

// A component that plays the menu music on its own first frame, as the main menu does; made
// before the manager, so only the manager's execution order puts its sources first.
struct MenuMusicOnStart : engine::Component {
  // Uses Instance without a check, so the manager must already be in force, with its sources made,
  // when this runs.
  void Start() override { AudioManager::Instance->PlayMusic("MenuMusic"); }
};

TEST_F(AudioManagerTest, SourcesExistBeforeOtherComponentsFirstFrame) {
  {
    // Both objects are made before the first Step, so their first frames fall within the same one
    // and only the order inside it decides the result.
    engine::World::BuildScope scope(*world);
    engine::CreateGameObject("Menu")->AddComponent<MenuMusicOnStart>();
    MakeManager();
  }
  driver->Step();
  EXPECT_TRUE(MusicSource("MenuMusic").IsPlaying());
}

TEST_F(AudioManagerTest, ALaterSceneManagerRemovesItselfAndTheFirstStaysInForce) {
  for (int index = 0; index < 2; ++index) {
    // The index is captured by value because the function runs when its scene is loaded, after
    // this loop has ended. Each scene names its manager differently, so the checks can tell which
    // one is left.
    engine::SceneManager::Register(index, "scene" + std::to_string(index), [index] {
      engine::CreateGameObject("Scene " + std::to_string(index));
      MakeManager("AudioManager of scene " + std::to_string(index));
    });
  }
  engine::SceneManager::LoadNow(0);
  driver->Step();
  engine::Ref<AudioManager> first = AudioManager::Instance;
  ASSERT_TRUE(first);
  first->SetMusicVolume(30);
  first->PlayMusic("BackgroundMusic");
  // Read after the first manager's own writes, so any increase up to the check below comes from
  // the scene change.
  const int writes = StoredVolumes::writes;

  // The checks wait three frames, which gives the change of scene and the second manager's removal
  // time to finish.
  engine::SceneManager::LoadScene(1);
  driver->Step(3);
  EXPECT_NE(world->Find("Scene 1"), nullptr);
  EXPECT_EQ(world->Find("AudioManager of scene 1"), nullptr);
  // The first manager must outlive the scene that made it, along with its child sources and the
  // track it is playing.
  ASSERT_TRUE(first);
  EXPECT_EQ(AudioManager::Instance, first);
  EXPECT_EQ(world->FindObjectsOfType<AudioManager>().size(), 1u);
  EXPECT_EQ(AudioManager::musicVolume, 30);
  EXPECT_EQ(StoredVolumes::writes, writes) << "the second manager stored its volumes";
  EXPECT_TRUE(MusicSource("BackgroundMusic").IsPlaying()) << "the music stops at a scene change";
  EXPECT_NE(world->Find("Music 0 BackgroundMusic"), nullptr);
  // Volume changes in the later scene are still stored.
  first->SetSFXVolume(10);
  EXPECT_EQ(StoredVolumes::Of(Volume::SFX), 10);
}

TEST_F(AudioManagerTest, MusicStillRenderingStartsWhenItsClipArrives) {
  AudioManager* manager = MakeManager();
  bool ready = false;
  const engine::ClipRef rendered = TestClip("menu, rendered");
  // Taken away before the first frame, so the source starts without a clip.
  manager->musics[1].clip = nullptr;
  // Captures ready by reference, so setting it later changes the answer at the manager's next
  // request. Only the menu music is ever supplied.
  manager->lateClips = [&](const std::string& name) -> engine::ClipRef {
    return ready && name == "MenuMusic" ? rendered : nullptr;
  };
  driver->Step();
  engine::Log::Clear();
  Manager().PlayMusic("MenuMusic");
  driver->Step(5);
  EXPECT_FALSE(MusicSource("MenuMusic").IsPlaying());
  // Waiting for a clip is normal, so five frames without one must leave no line in the log.
  EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines()[0];
  ready = true;
  // PlayMusic is not called again: the manager must have remembered the request and must start the
  // track itself once the clip is there.
  driver->Step();
  EXPECT_TRUE(MusicSource("MenuMusic").IsPlaying());
  EXPECT_EQ(MusicSource("MenuMusic").clip, rendered);
  EXPECT_TRUE(MusicSource("MenuMusic").loop);
  EXPECT_FLOAT_EQ(MusicSource("MenuMusic").volume, 1);
}

TEST_F(AudioManagerTest, MusicStoppedBeforeItsClipArrivesStaysSilent) {
  AudioManager* manager = MakeManager();
  bool ready = false;
  manager->musics[0].clip = nullptr;
  manager->lateClips = [&](const std::string&) -> engine::ClipRef {
    return ready ? TestClip("late") : nullptr;
  };
  driver->Step();
  Manager().PlayMusic("BackgroundMusic");
  // Stopping must also cancel a start that is still waiting for its clip.
  Manager().StopMusic("BackgroundMusic");
  ready = true;
  driver->Step();
  // The clip is attached all the same, which shows that it did arrive and that the silence comes
  // from the stop.
  EXPECT_NE(MusicSource("BackgroundMusic").clip, nullptr);
  EXPECT_FALSE(MusicSource("BackgroundMusic").IsPlaying());
}

// The real tables: every name the game plays is in its table with a clip from the sound library
// (the music may still be rendering).
TEST_F(AudioManagerTest, BuiltManagerHoldsEveryNameTheGamePlays) {
  BuildAudioManager();
  // The library makes the effects on its worker so that a scene never waits for them; the
  // manager attaches each one as it becomes ready.
  auto everyEffectAttached = [this] {
    // Only the two effect tables are waited for; the music may take longer and is not needed here.
    for (const Sound& sound : Manager().sounds)
      if (!sound.clip) return false;
    for (const RepeatingSound& sound : Manager().soundsRepeat)
      if (!sound.clip) return false;
    return true;
  };
  // Limits the wait. If an effect never arrives, the loop still ends, and the checks below fail
  // with the name of the entry that has no clip.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Steps at least once, since the manager needs a first frame, and then sleeps briefly between
  // frames to leave the worker time to run.
  do {
    driver->Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  } while (!everyEffectAttached() && std::chrono::steady_clock::now() < deadline);
  engine::Log::Clear();
  for (const char* name : {"ButtonClick", "ClosedSign", "Clock", "Trash", "Purchase"}) {
    const Sound* sound = Manager().FindSound(name);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_NE(sound->clip, nullptr) << name;
    // The clock is the only one of these sounds that loops.
    EXPECT_EQ(sound->loop, std::string(name) == "Clock") << name;
    Manager().PlaySound(name);
    EXPECT_TRUE(SoundSource(name).IsPlaying()) << name;
  }
  for (const char* name :
       {"Hiss", "EntranceBell", "OrderBell", "Meow", "Money High", "Money Med", "Money Low"}) {
    const RepeatingSound* sound = Manager().FindRepeatingSound(name);
    ASSERT_NE(sound, nullptr) << name;
    EXPECT_NE(sound->clip, nullptr) << name;
    Manager().PlayRepeatingSound(name);
    EXPECT_TRUE(RepeatSource(name).IsPlaying()) << name;
  }
  // Only the entries are checked, not their clips or whether they play.
  for (const char* name : {"MenuMusic", "BackgroundMusic"})
    EXPECT_NE(Manager().FindMusic(name), nullptr) << name;
  EXPECT_TRUE(engine::Log::Lines().empty()) << engine::Log::Lines()[0];
}

}  // namespace
}  // namespace cafe

namespace cafe {
namespace {

TEST_F(AudioManagerTest, AnEffectPlayedBeforeItsClipArrivesIsMadeOnTheSpot) {
  AudioManager* manager = MakeManager();
  // Both clips are removed before the first frame, and the late source below never supplies one,
  // so only clipOnDemand can provide the sound.
  manager->FindSound("ButtonClick")->clip = nullptr;
  manager->FindRepeatingSound("Hiss")->clip = nullptr;
  manager->lateClips = [](const std::string&) { return engine::ClipRef(); };  // the worker is slow
  int made = 0;
  manager->clipOnDemand = [&made](const std::string& name) {
    ++made;
    return TestClip(name, 0.2f);
  };
  driver->Step();
  Manager().PlaySound("ButtonClick");
  Manager().PlayRepeatingSound("Hiss");
  EXPECT_TRUE(SoundSource("ButtonClick").IsPlaying());
  EXPECT_TRUE(RepeatSource("Hiss").IsPlaying());
  // The second play must use the clip kept from the first. The total stays at 2, one for the click
  // and one for the hiss; making it again would give 3.
  Manager().PlaySound("ButtonClick");
  EXPECT_EQ(made, 2) << "each clip is made once, then kept";
  // The clip must be on the source before it is told to play, or the source would log this line.
  EXPECT_FALSE(engine::Log::Contains("AudioSource on Sound 0 ButtonClick: no clip to play"));
}

}  // namespace
}  // namespace cafe
