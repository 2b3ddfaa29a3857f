#include "game/sounds/Sounds.h"

#include "game/sounds/SoundLibrary.h"

namespace cafe {
namespace {
// The game's one library; it lives until the program ends, then stops its worker. Nobody hears
// its music until the program opens a sound device.
SoundLibrary& Shared() {
  static SoundLibrary library({}, /*heard=*/false);
  return library;
}
}  // namespace

engine::ClipRef Sounds::Get(const std::string& name) {
  return Shared().Get(name);
}
bool Sounds::IsReady(const std::string& name) {
  return Shared().IsReady(name);
}
engine::ClipRef Sounds::Peek(const std::string& name) {
  return Shared().Peek(name);
}
std::vector<std::string> Sounds::Names() {
  return SoundLibrary::Names();
}
void Sounds::SetListener(bool present) {
  Shared().SetListener(present);
}
void Sounds::KeepMusicIn(const std::filesystem::path& folder) {
  Shared().KeepMusicIn(folder);
}
void Sounds::Prefer(const std::string& track) {
  Shared().Prefer(track);
}
void Sounds::StartBackgroundWork() {
  Shared().StartBackgroundWork();
}
void Sounds::WaitUntilReady() {
  Shared().WaitUntilReady();
}
bool Sounds::WriteSoundSheet(const std::string& dir) {
  return Shared().WriteSoundSheet(dir);
}

}  // namespace cafe
