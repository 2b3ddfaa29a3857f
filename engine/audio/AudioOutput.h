// The café's sound reaching the speakers: opens SDL's audio device (48 kHz, float stereo, a
// 512-frame buffer, about 11 ms) and renders the Mixer from SDL's audio thread, the only thread
// that renders while a device runs. Without a device (a headless run, SDL's dummy driver,
// a device that fails to open or goes away) the game goes on in silence with the same timing: the
// game thread advances the mixer by the frame time, so is-playing and positions behave as they do
// with sound. In a browser the same silent timing runs while the page holds its sound back (before
// the first tap, while hidden). Falling back to silence is never an error, only one log line. Owns
// the Mixer and installs it as Mixer::Current() while open.
//
// How the program uses it:
//   engine::AudioOutput audio;
//   audio.Open(headless);                        // once, after SDL_Init; never fails
//   ...every frame, after World::Step:
//   audio.AdvanceSilently(frameSeconds);  // a no-op while a device runs
//   ...in the event loop:
//   case SDL_AUDIODEVICEREMOVED:
//     if (!event.adevice.iscapture) audio.OnDeviceRemoved(event.adevice.which);
//   ...at quit (or by its destructor): audio.Close();
#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/Mixer.h"

namespace engine {

class AudioOutput {
 public:
  static constexpr int kDeviceFrames = 512;  // the device buffer: short, for snappy taps

  AudioOutput();
  ~AudioOutput();
  AudioOutput(AudioOutput&& other) noexcept;
  AudioOutput& operator=(AudioOutput&& other) noexcept;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // opening and closing
  bool Open(bool headless);  // true with a device, false when silent; both are fine to play on
  void Close();              // stops the device and uninstalls the mixer
  bool IsOpen() const { return open_; }
  bool HasDevice() const { return device_ != 0; }
  uint32_t DeviceId() const { return device_; }  // SDL's id of the open device; 0 while silent

  // the device going away (SDL_AUDIODEVICEREMOVED's `which`); other devices' ids are ignored
  void OnDeviceRemoved(uint32_t deviceId);
  // silent timing: called once per frame with the frame's real seconds; no-op with a device
  // (unless a browser holds it back)
  void AdvanceSilently(double seconds);

  Mixer& GetMixer() { return *mixer_; }

 private:
  void FallBackToSilence(const char* reason);
  void CloseDevice();

  std::unique_ptr<Mixer> mixer_;  // on the heap: SDL's callback keeps its address while we move
  uint32_t device_ = 0;           // SDL_AudioDeviceID; 0 while silent
  bool open_ = false;
  bool ownsSubsystem_ = false;  // we initialised SDL's audio and quit it again
  double silentFrames_ = 0;     // frames of frame time not yet rendered in silence
};

}  // namespace engine
