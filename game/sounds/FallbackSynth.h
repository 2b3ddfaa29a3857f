// Our own stand-in for the soundfont: plays a Score's notes by role (plucked strings for chords,
// a soft FM tone for melodies, detuned sines for pads, a round sine bass, and synthesised kick,
// rim, hats and shaker for drums) into a stereo buffer. Used only when FluidSynth cannot load its
// soundfont (and in the browser, which has no FluidSynth); simpler in tone but in time and in tune
// with the same piece.
#pragma once

#include <atomic>
#include <cstddef>

#include "game/sounds/Dsp.h"
#include "game/sounds/Score.h"

namespace cafe::music {

// Renders the score plus `tailSeconds` of ringing; empty when cancelled.
dsp::Stereo RenderWithOwnSynth(const Score& score, float tailSeconds, const std::atomic<bool>* cancel);

// The same rendering a few notes at a time, for a caller that must hand control back often (the
// browser's main loop, which has no threads): the finished buffer is RenderWithOwnSynth's, sample
// for sample. Keeps its own copy of the score.
class OwnSynthRender {
 public:
  OwnSynthRender(Score score, float tailSeconds);
  bool Done() const { return next_ >= score_.notes.size(); }
  void Render(size_t notes);  // the next `notes` notes (fewer at the end)
  dsp::Stereo Take();         // the buffer; call once Done
  const Score& Piece() const { return score_; }

 private:
  Score score_;
  dsp::Stereo out_;
  size_t next_ = 0;   // the next note
  uint32_t seed_ = 1;  // each sounding note's own noise, in the order of the notes
};

}  // namespace cafe::music
