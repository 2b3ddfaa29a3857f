#include "engine/audio/AudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

void Callback(void* user, Uint8* stream, int bytes) {
  static_cast<Mixer*>(user)->Render(reinterpret_cast<float*>(stream),
                                    bytes / static_cast<int>(sizeof(float) * AudioClip::kChannels));
}

// SDL's dummy driver opens fine but nobody hears it, and its thread would run the mixer on a
// clock of its own. (The disk driver, chosen on purpose to record the café's mix to a file, is
// kept as a device.)
bool IsSilentDriver(const char* driver) {
  return driver && std::strcmp(driver, "dummy") == 0;
}

// In a browser the device plays only while the page's audio context runs: it is held back until the
// player's first tap, and suspended while the page is hidden or covered. Meanwhile its callback is
// not called, so the mixer is advanced by the frame time as in silence: sounds end on time, none
// piles up waiting, and the music plays on where it would be.
bool DeviceHeldBack() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({
    var sdl = Module['SDL2'];
    return sdl && sdl.audioContext && sdl.audioContext.state !== 'running' ? 1 : 0;
  }) != 0;
#else
  return false;
#endif
}

}  // namespace

AudioOutput::AudioOutput() : mixer_(std::make_unique<Mixer>()) {}

AudioOutput::~AudioOutput() {
  Close();
}

AudioOutput::AudioOutput(AudioOutput&& other) noexcept
    : mixer_(std::move(other.mixer_)),
      device_(std::exchange(other.device_, 0)),
      open_(std::exchange(other.open_, false)),
      ownsSubsystem_(std::exchange(other.ownsSubsystem_, false)),
      silentFrames_(other.silentFrames_) {
  other.mixer_ = std::make_unique<Mixer>();
}

AudioOutput& AudioOutput::operator=(AudioOutput&& other) noexcept {
  if (this != &other) {
    Close();
    std::swap(mixer_, other.mixer_);
    device_ = std::exchange(other.device_, 0);
    open_ = std::exchange(other.open_, false);
    ownsSubsystem_ = std::exchange(other.ownsSubsystem_, false);
    silentFrames_ = other.silentFrames_;
  }
  return *this;
}

bool AudioOutput::Open(bool headless) {
  Close();
  open_ = true;
  silentFrames_ = 0;
  Mixer::SetCurrent(mixer_.get());
  if (headless) {
    FallBackToSilence("a headless run");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    FallBackToSilence(SDL_GetError());
    return false;
  }
  ownsSubsystem_ = true;
  if (IsSilentDriver(SDL_GetCurrentAudioDriver())) {
    FallBackToSilence((std::string("the ") + SDL_GetCurrentAudioDriver() + " audio driver").c_str());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = AudioClip::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = AudioClip::kChannels;
  want.samples = kDeviceFrames;
  want.callback = &Callback;
  want.userdata = mixer_.get();
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts for the hardware, so the callback always gets our format.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    FallBackToSilence(SDL_GetError());
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);  // from here on only SDL's audio thread renders
  return true;
}

void AudioOutput::CloseDevice() {
  // Waits for SDL's audio thread to finish, so the game thread may render after this.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void AudioOutput::Close() {
  if (!open_) return;
  CloseDevice();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
  open_ = false;
  Mixer* self = mixer_.get();
  if (Mixer::Current() == self) Mixer::SetCurrent(nullptr);
}

void AudioOutput::FallBackToSilence(const char* reason) {
  CloseDevice();
  silentFrames_ = 0;
  Log::Write(std::string("Audio: no sound device (") + reason + "); the game plays on in silence");
}

void AudioOutput::OnDeviceRemoved(uint32_t deviceId) {
  if (device_ == 0 || deviceId != device_) return;
  FallBackToSilence("the device was removed");
}

void AudioOutput::AdvanceSilently(double seconds) {
  if (!open_) return;
  if (device_ != 0) {
    // A device lost without its event reaching us stops here; silence takes over.
    if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
      FallBackToSilence("the device stopped");
    } else if (!DeviceHeldBack()) {
      return;
    }
  }
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  // Whole frames only; the remainder carries over, so the silent clock never drifts.
  silentFrames_ += seconds * AudioClip::kSampleRate;
  const double whole = std::floor(silentFrames_);
  silentFrames_ -= whole;
  // Large steps (a stall, a long headless frame) go in pieces that fit an int.
  double left = whole;
  while (left > 0) {
    const int step = static_cast<int>(std::min(left, 1.0e6));
    mixer_->Advance(step);
    left -= step;
  }
}

}  // namespace engine
