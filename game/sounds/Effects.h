// The café's sound effects, each synthesised from the helpers in Dsp.h in a few milliseconds and
// returned as a finished stereo buffer, peak-normalised to -1 dBFS or lower (ButtonClick and
// Clock at -6 dBFS because they play often and are meant to be felt more than heard; the meows
// at -4, the hiss and eating at -3, so the voices sit level with the bells and coins). Effects.cpp makes
// the objects' sounds (click, sign, clock, bin, till, bells, coins); CatVoices.cpp makes the
// cats' voices (meows, hiss, eating). Sounds.h maps the game's names onto these makers.
#pragma once

#include "game/sounds/Dsp.h"

namespace cafe::effects {

// objects and the room
dsp::Stereo ButtonClick();   // soft tick of a tapped button or table
dsp::Stereo ClosedSign();    // wooden sign clacking twice against the door
dsp::Stereo Clock();         // one second: tick at 0 s, tock at 0.5 s; loops seamlessly
dsp::Stereo Trash();         // dish dropped in the bin: low thud and a lid rattle
dsp::Stereo Purchase();      // till: drawer "ka", bell "ching", a few coins
dsp::Stereo EntranceBell();  // two brass bells on the door, jingling and ringing out
dsp::Stereo OrderBell();     // counter service bell: one bright ding with a long ring
dsp::Stereo GoalReached();   // rising four-note chime when the day's goal is met
dsp::Stereo Star();          // a short two-note twinkle as one of the day's stars lights up

// money collected from a table, by tip level: more coins and brighter for higher tips
enum class MoneyLevel { LOW, MED, HIGH };
dsp::Stereo Money(MoneyLevel level);

// the cats
dsp::Stereo Meow();                  // the pause screen's clear "mi-aow"
dsp::Stereo CustomerMeow(int kind);  // 1 a short kitten "mew", 2 a trilled "mrrp", 3 a "mrow?"
dsp::Stereo Hiss();                  // a cat given the wrong dish
dsp::Stereo Eating();                // "nom" with crunch; plays back to back while a cat eats

}  // namespace cafe::effects
