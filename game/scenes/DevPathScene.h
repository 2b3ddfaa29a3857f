// The developer scene of the path search (`catcafe --dev-scene path`): a 10 x 10 grid of 10-unit
// cells on screen with its own path finder. A right click blocks the cell under the pointer; a
// left click finds the route from the walker to the clicked point, draws it and walks the waiter
// along it with a Unit. It opens with a short wall and a first walk across the grid, so a
// screenshot shows the grid, the search and the mover working together. Esc quits.
#pragma once

namespace cafe {

// Builds the scene's objects (camera, cells, walker, controller) into the current world.
void BuildDevPathScene();

}  // namespace cafe
