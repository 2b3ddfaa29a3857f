// Turns a Score into a finished, seamlessly looping music clip. The notes are played through
// FluidSynth (libfluidsynth) with a General MIDI soundfont at the mixer's rate; when the
// soundfont cannot be loaded it logs one line and plays the same notes on our own small synth
// (FallbackSynth.h) instead, so the café always has music. The piece is rendered a few seconds
// past its loop end so held notes and reverb ring out, and that tail is added back onto the
// start: the loop's last sample then runs straight on into its first, as if it had been
// played around and around. Rendering takes a second or so, so callers run it off the frame
// thread; `cancel` lets them stop it early (an empty clip comes back).
#pragma once

#include <atomic>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/sounds/Dsp.h"
#include "game/sounds/Score.h"

namespace cafe::music {

// The system's chosen General MIDI soundfont: Debian's soundfont packages (TimGM6mb, FluidR3 and
// others) each offer themselves as this alternative, and the one picked is linked here.
inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";
inline constexpr float kTailSeconds = 4.f;   // ringing past the loop end that is folded back
inline constexpr float kMusicPeakDb = -3.f;  // music sits a little under the effects

engine::AudioClip RenderMusic(const Score& score, const std::string& soundFontPath,
                              const std::atomic<bool>* cancel = nullptr);
// The same track before it is made a clip: folded and at its peak level; empty when cancelled.
// `how` says what played it ("FluidSynth", "the built-in synth").
dsp::Stereo RenderMusicAudio(const Score& score, const std::string& soundFontPath,
                             const std::atomic<bool>* cancel = nullptr, std::string* how = nullptr);

// Adds everything past `loopFrames` onto the start and cuts the buffer to `loopFrames`.
void FoldTail(dsp::Stereo& audio, int loopFrames);
// What every rendered track goes through last: its tail folded onto its start, at its peak level.
void FinishTrack(dsp::Stereo& audio, const Score& score);

}  // namespace cafe::music
