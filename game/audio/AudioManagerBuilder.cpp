#include "game/audio/AudioManagerBuilder.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/audio/AudioManager.h"
#include "game/sounds/Sounds.h"

namespace cafe {
namespace {

// Only names the library knows are asked for again, so a missing clip is logged once, at build.
engine::ClipRef LibraryClip(const std::string& name) {
  const std::vector<std::string> known = Sounds::Names();
  if (std::find(known.begin(), known.end(), name) == known.end()) return nullptr;
  return Sounds::Get(name);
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
                         Plain{"Trash", false}, Plain{"Purchase", false}}) {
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
  return manager;
}

}  // namespace cafe
