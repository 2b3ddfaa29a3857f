// The demo developer scene (`catcafe --dev-scene demo`): a café floor with furniture,
// cats at a table, a waiter skating back and forth with dust behind, steam over a dish, world
// labels, and a screen canvas with a money counter, a button and a volume slider. It exercises
// sprites, draw order, mirroring, text, particles and the UI widgets.
#pragma once

namespace cafe {

void BuildDemoScene();

}  // namespace cafe
