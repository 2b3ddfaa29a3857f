// Recording a run's input and playing it back: frame by frame the pointer, the keys, the focus and
// the screen size come back as they were, quick clicks and drags included, and the run ends on the
// frame it ended.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "engine/core/FrameDriver.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Input.h"
#include "game/bot/Replay.h"
#include "tests/engine/platform/TempDir.h"

namespace cafe::testing {
namespace {

using engine::Input;
using engine::Key;

// What the game can read of the input in one frame.
using Seen = std::tuple<bool, bool, bool, float, float, bool, bool, bool, bool, int, int>;
Seen Look() {
  return {Input::GetMouseButtonDown(0),  Input::GetMouseButtonUp(0),    Input::GetMouseButton(0),
          Input::mousePosition.x,        Input::mousePosition.y,        Input::GetKeyDown(Key::ESCAPE),
          Input::GetKeyUp(Key::ESCAPE),  Input::GetKey(Key::ESCAPE),    engine::Application::HasFocus(),
          engine::Camera::ScreenWidth(), engine::Camera::ScreenHeight()};
}

// A person at a window, as its event pump would feed the input, by frame.
const std::map<int64_t, std::function<void()>> kPerson = {
    {2,
     [] {
       Input::PressButton(0, {10, 20});
     }},
    {3,
     [] {
       Input::ReleaseButton(0, {10, 20});
     }},
    {5,
     [] {  // a click quicker than a frame
       Input::PressButton(0, {30, 40});
       Input::ReleaseButton(0, {31, 40});
     }},
    {7,
     [] {
       Input::PressButton(0, {50, 60});
     }},  // a drag
    {8,
     [] {
       Input::MovePointer({55, 65});
     }},
    {9,
     [] {
       Input::MovePointer({60, 70});
     }},
    {10,
     [] {
       Input::ReleaseButton(0, {60, 70});
     }},
    {12,
     [] {
       Input::PressButton(0, {5, 5});
     }},
    {13,
     [] {  // up and down again within one frame
       Input::ReleaseButton(0, {5, 5});
       Input::PressButton(0, {6, 6});
     }},
    {14,
     [] {
       Input::ReleaseButton(0, {6, 6});
     }},
    {15, [] { Input::PressKey(Key::ESCAPE); }},
    {16, [] { Input::ReleaseKey(Key::ESCAPE); }},
    {17,
     [] {
       Input::PressKey(Key::ESCAPE);
       Input::ReleaseKey(Key::ESCAPE);
     }},
    {18, [] { engine::Application::SetFocus(false); }},
    {20, [] { engine::Application::SetFocus(true); }},
    {21, [] { engine::Camera::SetScreenSize(800, 600); }},
};
constexpr int kFrames = 24;

void FreshInput() {
  engine::Time::Reset();
  Input::Reset();
  engine::Application::SetFocus(true);
  engine::Application::ClearQuitRequest();
  engine::Camera::SetScreenSize(1280, 720);
}

TEST(InputRecording, PlaysBackWhatTheGameSawFrameByFrame) {
  engine::testing::TempDir dir;
  const std::string path = (dir / "run.replay").string();
  std::vector<Seen> recorded, played;

  FreshInput();
  {
    InputRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.Open(path, &error)) << error;
    ReplayHeader header;
    header.version = "test";
    recorder.Begin(header);
    engine::World world;
    world.inputPhase = [&] {
      Input::BeginFrame();
      if (auto it = kPerson.find(engine::Time::frameCount); it != kPerson.end()) it->second();
      recorded.push_back(Look());
      recorder.Frame();
    };
    engine::FixedStepDriver(world).Step(kFrames);
    world.inputPhase = nullptr;
    ASSERT_TRUE(recorder.Close({engine::Time::frameCount, 1, 2, {}}, &error)) << error;
  }

  FreshInput();
  std::string error;
  auto replay = ReadReplay(path, &error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->end->frame, kFrames);
  {
    InputPlayer player(std::move(*replay));
    engine::World world;
    world.inputPhase = [&] {
      player.BeforeInput();
      Input::BeginFrame();
      player.AfterInput();
      played.push_back(Look());
    };
    engine::FixedStepDriver(world).Step(kFrames);
    world.inputPhase = nullptr;
  }
  ASSERT_EQ(played.size(), recorded.size());
  for (size_t f = 0; f < recorded.size(); ++f) EXPECT_EQ(played[f], recorded[f]) << "frame " << f + 1;
  EXPECT_TRUE(engine::Application::QuitRequested()) << "the run ends on the frame its recording ended";
  FreshInput();
}

}  // namespace
}  // namespace cafe::testing
