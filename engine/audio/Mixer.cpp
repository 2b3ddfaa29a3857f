#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<Mixer*> current{nullptr};
std::atomic<uint64_t> voicesStarted{0};  // the upper part of every voice id

static_assert(std::atomic<double>::is_always_lock_free, "the mixer publishes positions through atomics");
static_assert(std::atomic<VoiceId>::is_always_lock_free, "the mixer publishes voice ids through atomics");

constexpr int kSlotBits = 8;  // a voice id is its generation above its slot number
static_assert(Mixer::kMaxVoices <= (1 << kSlotBits));

float CleanVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Write("Mixer: volume is not a number; the voice is muted");
    return 0;
  }
  return std::max(0.f, volume);
}

float CleanPitch(float pitch) {
  if (!std::isfinite(pitch)) {
    Log::Write("Mixer: pitch is not a number; the voice plays at pitch 1");
    return 1;
  }
  // A pitch of 0 would hold a voice forever; below 1/16 nothing is audible anyway.
  return std::clamp(pitch, 1.f / 16, 16.f);
}

float CleanPan(float pan) {
  return std::isfinite(pan) ? std::clamp(pan, -1.f, 1.f) : 0.f;
}

// Unchanged below the knee, then bending smoothly (same slope at the knee) towards 1, so a loud
// moment of many sounds together rounds off instead of cracking. NaN from a broken clip is
// silenced rather than handed to the device.
inline float SoftLimit(float x) {
  const float a = std::fabs(x);
  if (a <= Mixer::kLimiterKnee) return x;
  if (!(a < 1e30f)) return std::isnan(x) ? 0.f : std::copysign(1.f, x);
  constexpr float room = 1 - Mixer::kLimiterKnee;
  const float y = std::min(1.f, Mixer::kLimiterKnee + room * std::tanh((a - Mixer::kLimiterKnee) / room));
  return std::copysign(y, x);
}

}  // namespace

Mixer::Mixer() {
  pending_.reserve(256);
  inbox_.reserve(256);
}

Mixer::~Mixer() {
  Mixer* self = this;
  current.compare_exchange_strong(self, nullptr);
}

Mixer* Mixer::Current() {
  return current.load(std::memory_order_acquire);
}

Mixer* Mixer::SetCurrent(Mixer* mixer) {
  return current.exchange(mixer, std::memory_order_acq_rel);
}

// ---- game side ----

bool Mixer::SlotIsFree(int slot) const {
  const GameSlot& s = gameSlots_[slot];
  if (s.id == 0) return true;
  const Published& p = published_[slot];
  // Acquire on the state: the render side's last read of the clip comes before we let it go.
  return p.applied.load(std::memory_order_acquire) == s.issued &&
         p.state.load(std::memory_order_acquire) == State::ENDED;
}

int Mixer::FindSlot(VoiceId voice) const {
  if (voice == 0) return -1;
  const int slot = static_cast<int>(voice & ((1u << kSlotBits) - 1));
  if (slot >= kMaxVoices || gameSlots_[slot].id != voice) return -1;
  return slot;
}

void Mixer::Push(const Command& command) {
  std::lock_guard<std::mutex> lock(commandLock_);
  pending_.push_back(command);
}

VoiceId Mixer::Play(const PlayParams& params) {
  if (!params.clip || params.clip->Frames() == 0) {
    Log::Write("Mixer: nothing to play (no clip, or an empty one)");
    return 0;
  }
  // Next fit: the slot after the last one used, so an ended voice's state stays readable a while.
  int slot = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    const int candidate = (nextSlot_ + i) % kMaxVoices;
    if (SlotIsFree(candidate)) {
      slot = candidate;
      break;
    }
  }
  if (slot < 0) {
    Log::Write("Mixer: all " + std::to_string(kMaxVoices) + " voices are sounding; " + params.clip->name +
               " is not played");
    return 0;
  }
  nextSlot_ = (slot + 1) % kMaxVoices;

  GameSlot& s = gameSlots_[slot];
  s.id =
      ((voicesStarted.fetch_add(1, std::memory_order_relaxed) + 1) << kSlotBits) | static_cast<VoiceId>(slot);
  s.clip = params.clip;  // the previous clip is let go here, on the game side
  s.wanted = State::PLAYING;
  Push(Command{Op::PLAY, static_cast<uint8_t>(slot), ++s.issued, s.id, s.clip.get(), 0,
               CleanVolume(params.volume), CleanPitch(params.pitch), CleanPan(params.pan), params.loop});
  return s.id;
}

void Mixer::Send(VoiceId voice, Op op, float value) {
  const int slot = FindSlot(voice);
  if (slot < 0) return;
  GameSlot& s = gameSlots_[slot];
  if (s.wanted == State::ENDED || s.wanted == State::FREE) return;
  if (op == Op::STOP) s.wanted = State::ENDED;
  if (op == Op::PAUSE && s.wanted == State::PLAYING) s.wanted = State::PAUSED;
  if (op == Op::RESUME && s.wanted == State::PAUSED) s.wanted = State::PLAYING;
  Push(Command{op, static_cast<uint8_t>(slot), ++s.issued, voice, nullptr, value, 0, 0, 0, value != 0});
}

void Mixer::Stop(VoiceId voice) {
  Send(voice, Op::STOP, 0);
}
void Mixer::Pause(VoiceId voice) {
  Send(voice, Op::PAUSE, 0);
}
void Mixer::Resume(VoiceId voice) {
  Send(voice, Op::RESUME, 0);
}
void Mixer::SetVolume(VoiceId voice, float volume) {
  Send(voice, Op::VOLUME, CleanVolume(volume));
}
void Mixer::SetPitch(VoiceId voice, float pitch) {
  Send(voice, Op::PITCH, CleanPitch(pitch));
}
void Mixer::SetPan(VoiceId voice, float pan) {
  Send(voice, Op::PAN, CleanPan(pan));
}
void Mixer::SetLoop(VoiceId voice, bool loop) {
  Send(voice, Op::LOOP, loop ? 1.f : 0.f);
}

void Mixer::StopAll() {
  for (const GameSlot& s : gameSlots_) Stop(s.id);
}

Mixer::State Mixer::StateOf(VoiceId voice) const {
  const int slot = FindSlot(voice);
  if (slot < 0) return State::ENDED;
  const GameSlot& s = gameSlots_[slot];
  const Published& p = published_[slot];
  // Until the render side has applied every command sent, the game sees what it asked for.
  if (p.applied.load(std::memory_order_acquire) != s.issued) return s.wanted;
  return p.state.load(std::memory_order_acquire);
}

bool Mixer::IsPlaying(VoiceId voice) const {
  return StateOf(voice) == State::PLAYING;
}
bool Mixer::IsPaused(VoiceId voice) const {
  return StateOf(voice) == State::PAUSED;
}

double Mixer::Position(VoiceId voice) const {
  const int slot = FindSlot(voice);
  if (slot < 0) return 0;
  const State state = StateOf(voice);
  if (state != State::PLAYING && state != State::PAUSED) return 0;
  const Published& p = published_[slot];
  if (p.id.load(std::memory_order_acquire) != voice) return 0;  // its start is still on its way
  return p.position.load(std::memory_order_relaxed) / AudioClip::kSampleRate;
}

int Mixer::ActiveVoices() const {
  int count = 0;
  for (const GameSlot& s : gameSlots_) {
    const State state = StateOf(s.id);
    count += state == State::PLAYING || state == State::PAUSED;
  }
  return count;
}

// ---- render side ----

void Mixer::SetGain(RenderVoice& voice, float volume, bool glide) {
  voice.targetGain = volume;
  if (!glide) {
    voice.gain = volume;
    voice.rampLeft = 0;
    return;
  }
  voice.rampLeft = kRampFrames;
  voice.gainStep = (volume - voice.gain) / kRampFrames;
}

void Mixer::SetPan(RenderVoice& voice, float pan) {
  // The centre keeps both channels at full level; a pan only turns the far side down.
  voice.panLeft = pan > 0 ? 1 - pan : 1;
  voice.panRight = pan < 0 ? 1 + pan : 1;
}

void Mixer::TakeCommands() {
  // Never wait for the game thread: if it holds the lock, its commands come with the next block.
  if (!commandLock_.try_lock()) return;
  inbox_.swap(pending_);
  commandLock_.unlock();
  for (const Command& command : inbox_) Apply(command);
  inbox_.clear();  // plain data: nothing is freed
}

void Mixer::Apply(const Command& c) {
  RenderVoice& v = voices_[c.slot];
  Published& p = published_[c.slot];
  if (c.op == Op::PLAY) {
    v = RenderVoice{};
    v.id = c.id;
    v.clip = c.clip;
    v.state = State::PLAYING;
    v.pitch = c.pitch;
    v.loop = c.loop;
    SetGain(v, c.volume, false);
    SetPan(v, c.pan);
    p.id.store(c.id, std::memory_order_relaxed);
    p.position.store(0, std::memory_order_relaxed);
  } else if (v.id == c.id && (v.state == State::PLAYING || v.state == State::PAUSED)) {
    switch (c.op) {
      case Op::STOP:
        v.state = State::ENDED;
        break;
      case Op::PAUSE:
        v.state = State::PAUSED;
        break;
      case Op::RESUME:
        v.state = State::PLAYING;
        break;
      case Op::VOLUME:
        SetGain(v, c.value, true);
        break;
      case Op::PITCH:
        v.pitch = c.value;
        break;
      case Op::PAN:
        SetPan(v, c.value);
        break;
      case Op::LOOP:
        v.loop = c.loop;
        break;
      case Op::PLAY:
        break;
    }
  }
  if (v.state == State::ENDED) v.clip = nullptr;
  p.state.store(v.state, std::memory_order_relaxed);
  p.applied.store(c.seq, std::memory_order_release);
}

void Mixer::Publish() {
  for (int i = 0; i < kMaxVoices; ++i) {
    const RenderVoice& v = voices_[i];
    if (v.state == State::FREE) continue;
    published_[i].position.store(v.position, std::memory_order_relaxed);
    published_[i].state.store(v.state, std::memory_order_release);
  }
}

namespace {
// A clip's samples as floats, read straight from whichever form the clip holds.
struct FloatSamples {
  const float* s;
  float operator[](size_t i) const { return s[i]; }
};
struct ShortSamples {
  const int16_t* s;
  float operator[](size_t i) const { return static_cast<float>(s[i]) * AudioClip::kCompactScale; }
};
}  // namespace

void Mixer::MixVoice(RenderVoice& v, float* out, int frames) {
  if (v.clip->samples.empty()) {
    MixVoiceFrom(v, ShortSamples{v.clip->compact.data}, out, frames);
  } else {
    MixVoiceFrom(v, FloatSamples{v.clip->samples.data()}, out, frames);
  }
}

template <class Samples>
void Mixer::MixVoiceFrom(RenderVoice& v, Samples s, float* out, int frames) {
  const size_t n = v.clip->Frames();
  const double length = static_cast<double>(n);
  double pos = v.position;
  const double step = v.pitch;
  for (int f = 0; f < frames; ++f) {
    const size_t i = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(i));
    // The frame after the last is the first again when looping (a seamless wrap), else the last.
    const size_t j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
    const float l = s[2 * i] + (s[2 * j] - s[2 * i]) * frac;
    const float r = s[2 * i + 1] + (s[2 * j + 1] - s[2 * i + 1]) * frac;
    if (v.rampLeft > 0) {
      v.gain = --v.rampLeft == 0 ? v.targetGain : v.gain + v.gainStep;
    }
    out[2 * f] += l * v.gain * v.panLeft;
    out[2 * f + 1] += r * v.gain * v.panRight;
    pos += step;
    if (pos >= length) {
      if (!v.loop) {
        v.state = State::ENDED;
        v.clip = nullptr;
        pos = 0;
        break;
      }
      pos = std::fmod(pos, length);
    }
  }
  v.position = pos;
}

void Mixer::AdvanceVoice(RenderVoice& v, int frames) {
  const double length = static_cast<double>(v.clip->Frames());
  double pos = v.position + v.pitch * static_cast<double>(frames);
  if (v.rampLeft > 0) {
    const int done = std::min(v.rampLeft, frames);
    v.rampLeft -= done;
    v.gain = v.rampLeft == 0 ? v.targetGain : v.gain + v.gainStep * static_cast<float>(done);
  }
  if (pos >= length) {
    if (v.loop) {
      pos = std::fmod(pos, length);
    } else {
      v.state = State::ENDED;
      v.clip = nullptr;
      pos = 0;
    }
  }
  v.position = pos;
}

void Mixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  TakeCommands();
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.f);
  for (RenderVoice& v : voices_) {
    if (v.state == State::PLAYING) MixVoice(v, out, frames);
  }
  for (int k = 0; k < 2 * frames; ++k) out[k] = SoftLimit(out[k]);
  Publish();
}

void Mixer::Advance(int frames) {
  if (frames <= 0) return;
  TakeCommands();
  for (RenderVoice& v : voices_) {
    if (v.state == State::PLAYING) AdvanceVoice(v, frames);
  }
  Publish();
}

}  // namespace engine
