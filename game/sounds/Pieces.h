// The café's two music tracks, written as scores for ScoreWriter: "MenuMusic", an easy bossa
// nova in F (nylon guitar, upright bass, flute, shaker and rim), and "BackgroundMusic", a slow,
// swung lo-fi jazz loop in C (electric piano, warm pad, bass, vibraphone, soft kit). Each is
// 16 bars that end on a turnaround leading back to the first bar, so the loop feels like a
// phrase coming round again rather than a restart.
#pragma once

#include "game/sounds/Score.h"

namespace cafe::music {

Score MenuMusicScore();        // 96 bpm, 16 bars: 40 s
Score BackgroundMusicScore();  // 84 bpm, 16 bars: about 45.7 s

}  // namespace cafe::music
