// Our own synth played a few notes at a time (as the browser does between frames) makes the very
// buffer it makes in one go, for both tracks and however the notes are split up.
#include <gtest/gtest.h>

#include <atomic>

#include "game/sounds/FallbackSynth.h"
#include "game/sounds/MusicRenderer.h"
#include "game/sounds/Pieces.h"

namespace cafe::music {
namespace {

TEST(OwnSynthRenderTest, PiecesMakeTheWholeTrackSampleForSample) {
  for (const Score& score : {MenuMusicScore(), BackgroundMusicScore()}) {
    const dsp::Stereo whole = RenderWithOwnSynth(score, kTailSeconds, nullptr);
    ASSERT_GT(whole.Frames(), 0) << score.name;
    for (size_t slice : {size_t{1}, size_t{7}}) {
      OwnSynthRender render(score, kTailSeconds);
      int pieces = 0;
      while (!render.Done()) {
        render.Render(slice);
        ++pieces;
      }
      EXPECT_GE(static_cast<size_t>(pieces) * slice, score.notes.size());
      const dsp::Stereo sliced = render.Take();
      EXPECT_EQ(sliced.left, whole.left) << score.name << " in slices of " << slice;
      EXPECT_EQ(sliced.right, whole.right) << score.name << " in slices of " << slice;
    }
  }
}

TEST(OwnSynthRenderTest, AScoreWithoutNotesIsDoneAtOnceAndSilent) {
  Score empty = MenuMusicScore();
  empty.notes.clear();
  OwnSynthRender render(empty, kTailSeconds);
  EXPECT_TRUE(render.Done());
  const dsp::Stereo silence = render.Take();
  EXPECT_GT(silence.Frames(), 0);
  for (float sample : silence.left) ASSERT_EQ(sample, 0.f);
}

TEST(OwnSynthRenderTest, CancellingTheWholeRenderGivesNothing) {
  const std::atomic<bool> cancel{true};
  EXPECT_EQ(RenderWithOwnSynth(MenuMusicScore(), kTailSeconds, &cancel).Frames(), 0);
}

}  // namespace
}  // namespace cafe::music
