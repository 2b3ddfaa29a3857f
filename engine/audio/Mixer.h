// The café's own mixer: a fixed set of voices, each reading one AudioClip with its volume, pitch
// (resampled by linear interpolation from a fractional read position), stereo pan, looping and
// pause, summed into one stereo float buffer at 48 kHz and softly limited so the sum never leaves
// [-1, 1]. It opens no device: AudioOutput feeds SDL from Render.
//
// Two threads meet here. The game thread calls the voice commands (Play, Stop, SetVolume...) and
// the queries (IsPlaying, Position); the render thread (SDL's audio thread, or the game thread
// itself while there is no device) calls Render or Advance. Commands go through a short mutex held
// only to append or to swap the list; the render side only ever try-locks it, so it never waits,
// and it never allocates or frees: the game side keeps every playing clip alive (it holds the
// ClipRef until the render side has reported the voice ended) and the render side reads plain
// pointers. Voice state flows back through per-voice atomics. The game side must be driven from
// one thread.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// 0 is no voice. Ids are unique for the run, across mixers too, so a stale id (or one from a mixer
// since replaced) reads as ended and its commands do nothing.
using VoiceId = uint64_t;

class Mixer {
 public:
  static constexpr int kMaxVoices = 64;         // sources plus the one-shots sounding at once
  static constexpr int kRampFrames = 128;       // volume changes glide over this many frames: no clicks
  static constexpr float kLimiterKnee = 0.75f;  // the sum passes unchanged below this level

  struct PlayParams {
    ClipRef clip;
    float volume = 1;  // 0 and up; 1 plays the clip as it is
    float pitch = 1;   // playback rate; 2 is an octave up and half as long
    float pan = 0;     // -1 left .. 1 right; 0 leaves both channels as they are
    bool loop = false;
  };

  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // the mixer audio sources talk to (the output's, or one a test installed); may be null
  static Mixer* Current();
  static Mixer* SetCurrent(Mixer* mixer);  // returns the one it replaces

  // voice commands, game thread
  VoiceId Play(const PlayParams& params);  // 0 (and one log line) for no clip or no free voice
  void Stop(VoiceId voice);
  void Pause(VoiceId voice);
  void Resume(VoiceId voice);  // no effect on a voice that is not paused
  void SetVolume(VoiceId voice, float volume);
  void SetPitch(VoiceId voice, float pitch);
  void SetPan(VoiceId voice, float pan);
  void SetLoop(VoiceId voice, bool loop);
  void StopAll();

  // voice state, game thread: what was asked until the render side has caught up, then what it did
  bool IsPlaying(VoiceId voice) const;  // false when paused, stopped or a clip has ended
  bool IsPaused(VoiceId voice) const;
  double Position(VoiceId voice) const;  // seconds into the clip; 0 once ended
  int ActiveVoices() const;              // voices playing or paused

  // rendering, render thread
  void Render(float* out, int frames);  // overwrites out with frames * 2 interleaved samples
  void Advance(int frames);             // the same timing without producing sound

 private:
  enum class State : uint8_t { FREE, PLAYING, PAUSED, ENDED };
  enum class Op : uint8_t { PLAY, STOP, PAUSE, RESUME, VOLUME, PITCH, PAN, LOOP };

  struct Command {  // plain data: the render side never frees anything
    Op op;
    uint8_t slot;
    uint32_t seq;
    VoiceId id;
    const AudioClip* clip;
    float value;  // volume, pitch or pan
    float volume, pitch, pan;
    bool loop;
  };

  struct GameSlot {  // the game side's view of one voice
    VoiceId id = 0;
    ClipRef clip;         // keeps the clip alive while the render side may read it
    uint32_t issued = 0;  // commands sent to this slot
    State wanted = State::FREE;
  };

  struct RenderVoice {  // touched by the render side only
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    State state = State::FREE;
    double position = 0;  // in frames, fractional
    float pitch = 1;
    float gain = 0, targetGain = 0, gainStep = 0;
    int rampLeft = 0;
    float panLeft = 1, panRight = 1;
    bool loop = false;
  };

  struct Published {  // written by the render side, read by the game side
    std::atomic<VoiceId> id{0};
    std::atomic<uint32_t> applied{0};
    std::atomic<State> state{State::FREE};
    std::atomic<double> position{0};
  };

  // game side
  void Send(VoiceId voice, Op op, float value);
  int FindSlot(VoiceId voice) const;  // -1 for a stale or unknown id
  bool SlotIsFree(int slot) const;
  State StateOf(VoiceId voice) const;
  void Push(const Command& command);

  // render side
  void TakeCommands();
  void Apply(const Command& command);
  void Publish();
  void MixVoice(RenderVoice& voice, float* out, int frames);
  template <class Samples>
  void MixVoiceFrom(RenderVoice& voice, Samples samples, float* out, int frames);
  void AdvanceVoice(RenderVoice& voice, int frames);
  static void SetGain(RenderVoice& voice, float volume, bool glide);
  static void SetPan(RenderVoice& voice, float pan);

  std::array<GameSlot, kMaxVoices> gameSlots_;
  int nextSlot_ = 0;

  std::mutex commandLock_;        // held only to append or to swap
  std::vector<Command> pending_;  // filled by the game side
  std::vector<Command> inbox_;    // swapped in by the render side
  std::array<RenderVoice, kMaxVoices> voices_;
  std::array<Published, kMaxVoices> published_;
};

}  // namespace engine
