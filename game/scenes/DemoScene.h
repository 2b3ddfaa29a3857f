// The scene the program shows until the café's own scenes exist: a café floor with furniture,
// cats at a table, a waiter skating back and forth with dust behind, steam over a dish, world
// labels, and a screen canvas with a money counter, a button and a volume slider. It exercises
// sprites, draw order, mirroring, text, particles and the UI widgets.
#pragma once

namespace cafe::app {

void BuildDemoScene();

}  // namespace cafe::app
