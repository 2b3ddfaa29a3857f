// Builds the run's audio manager object with its three tables filled from the café's sound
// library (game/sounds): the names the rest of the game plays, their looping, and the default
// volumes and variations. The music tracks may still be rendering; the manager attaches them when
// they are ready and starts a track that was asked for meanwhile. Scenes call this from their
// builder; a second call in a later scene makes a manager that removes itself.
#pragma once

#include "engine/core/GameObject.h"

namespace cafe {

class AudioManager;

AudioManager* BuildAudioManager();  // a root object "AudioManager" in the current world

}  // namespace cafe
