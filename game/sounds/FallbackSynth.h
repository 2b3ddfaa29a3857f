// Our own stand-in for the soundfont: plays a Score's notes by role (plucked strings for chords,
// a soft FM tone for melodies, detuned sines for pads, a round sine bass, and synthesised kick,
// rim, hats and shaker for drums) into a stereo buffer. Used only when FluidSynth cannot load its
// soundfont; simpler in tone but in time and in tune with the same piece. Depends on Dsp.h.
#pragma once

#include <atomic>

#include "game/sounds/Dsp.h"
#include "game/sounds/Score.h"

namespace cafe::music {

// Renders the score plus `tailSeconds` of ringing; empty when cancelled.
dsp::Stereo RenderWithOwnSynth(const Score& score, float tailSeconds, const std::atomic<bool>* cancel);

}  // namespace cafe::music
