// One input path: mouse buttons and the first finger, Down/Up for one frame, injected taps, and
// the application's quit request and focus listeners.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Application.h"
#include "engine/render/Input.h"

namespace engine {
namespace {

// Drives Input and Application through their static functions, with no window or real events.
// Injected taps wait for BeginFrame, while finger and key calls change the state at once and
// BeginFrame then ends their one-frame Down and Up flags. The fixture resets Input around each of
// its tests; the Application test has no fixture and restores focus and the quit request itself.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  struct Seen {
    bool down, held, up;
    bool operator==(const Seen&) const = default;
  };
  static Seen Button(int b) {
    return {Input::GetMouseButtonDown(b), Input::GetMouseButton(b), Input::GetMouseButtonUp(b)};
  }
};

TEST_F(InputTest, InjectedTapIsDownOneFrameThenUpTheNext) {
  // Queues both halves of the tap: the first BeginFrame presses, the second releases, and the
  // third clears the Up flag.
  Input::InjectTap({100, 50});
  Input::BeginFrame();
  EXPECT_EQ(Button(0), (Seen{true, true, false}));
  EXPECT_FLOAT_EQ(Input::mousePosition.x, 100);
  EXPECT_FLOAT_EQ(Input::mousePosition.y, 50);
  Input::BeginFrame();
  EXPECT_EQ(Button(0), (Seen{false, false, true}));
  Input::BeginFrame();
  EXPECT_EQ(Button(0), (Seen{false, false, false}));
}

TEST_F(InputTest, RightButtonIsButtonOne) {
  Input::InjectTap({1, 1}, 1);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(7));  // no such button: never pressed
}

TEST_F(InputTest, FirstFingerIsThePrimaryButtonOthersAreIgnored) {
  Input::BeginFrame();
  Input::FingerDown(11, {10, 20});
  EXPECT_EQ(Button(0), (Seen{true, true, false}));
  Input::FingerDown(12, {300, 300});  // a second finger neither presses nor moves the pointer
  Input::FingerMove(12, {310, 310});
  EXPECT_FLOAT_EQ(Input::mousePosition.x, 10);
  // The ignored finger still counts as a touch, so the total is 2 although only finger 11 steers
  // the pointer.
  EXPECT_EQ(Input::TouchCount(), 2);
  Input::BeginFrame();
  Input::FingerMove(11, {15, 25});
  EXPECT_FLOAT_EQ(Input::mousePosition.x, 15);
  Input::FingerUp(12, {310, 310});
  // Lifting finger 12 gives no Up, because finger 11 still holds the button.
  EXPECT_EQ(Button(0), (Seen{false, true, false}));
  Input::FingerUp(11, {16, 26});
  EXPECT_EQ(Button(0), (Seen{false, false, true}));
  EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, KeysAreDownForOneFrame) {
  Input::BeginFrame();
  Input::PressKey(Key::ESCAPE);
  Input::PressKey(Key::ESCAPE);  // a repeat does not press again
  EXPECT_TRUE(Input::GetKeyDown(Key::ESCAPE));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::ESCAPE));
  // Held is separate from Down: it lasts across frames until ReleaseKey.
  EXPECT_TRUE(Input::GetKey(Key::ESCAPE));
  Input::ReleaseKey(Key::ESCAPE);
  EXPECT_TRUE(Input::GetKeyUp(Key::ESCAPE));
}

TEST(ApplicationTest, FocusListenersHearEachChangeOnce) {
  std::vector<bool> heard;
  const int id = Application::AddFocusListener([&](bool focused) { heard.push_back(focused); });
  Application::SetFocus(false);
  Application::SetFocus(false);  // no change, no call
  Application::SetFocus(true);
  Application::RemoveFocusListener(id);
  Application::SetFocus(false);
  Application::SetFocus(true);
  // Five calls, two entries: the repeated false is dropped, and the last two calls come after
  // removal. The first entry relies on focus being true at the start.
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  Application::ClearQuitRequest();
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  Application::ClearQuitRequest();
}

}  // namespace
}  // namespace engine
