#include "game/audio/AudioManagerBuilder.h"

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/sounds/Sounds.h"

namespace cafe {
namespace {

// The clip if the library has made it already. Making the effects takes a tenth of a second and
// the music far longer, so the scene never waits for them: the library's background work makes
// them all and the manager attaches each one as it becomes ready.
engine::ClipRef LibraryClip(const std::string& name) {
  Sounds::StartBackgroundWork();
  return Sounds::Peek(name);
}

}  // namespace

AudioManager* BuildAudioManager() {
  engine::World& world = engine::World::Current();
  engine::World::BuildScope scope(world);  // the tables are in place before the manager wakes
  engine::GameObject* object = world.CreateGameObject("AudioManager");
  auto* manager = object->AddComponent<AudioManager>();

  struct Plain {
    const char* name;
    bool loop;
  };
  // "Clock" ticks from near closing time until the day's time is up: started once, stopped later.
  for (const Plain& p : {Plain{"ButtonClick", false}, Plain{"ClosedSign", false}, Plain{"Clock", true},
                         Plain{"Trash", false}, Plain{"Purchase", false}, Plain{"Star", false}}) {
    Sound sound;
    sound.name = p.name;
    sound.clip = LibraryClip(p.name);
    sound.loop = p.loop;
    manager->sounds.push_back(std::move(sound));
  }
  for (const char* name :
       {"Hiss", "EntranceBell", "OrderBell", "Meow", "Money High", "Money Med", "Money Low"}) {
    RepeatingSound sound;
    sound.name = name;
    sound.clip = LibraryClip(name);
    manager->soundsRepeat.push_back(std::move(sound));
  }
  for (const char* name : {"MenuMusic", "BackgroundMusic"}) {
    Music music;
    music.name = name;
    music.clip = LibraryClip(name);  // null until its background render is done
    manager->musics.push_back(std::move(music));
  }
  manager->lateClips = LibraryClip;
  manager->clipOnDemand = [](const std::string& name) { return Sounds::Get(name); };
  manager->musicWanted = [](const std::string& name) { Sounds::Prefer(name); };
  return manager;
}

}  // namespace cafe
