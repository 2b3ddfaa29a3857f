// The developer scene of the grid (`catcafe --dev-scene grid`): a 4 x 2 grid of whole numbers,
// 25 units a cell, with its developer display on (a label on every cell, the cell edges drawn
// as development lines). A left click raises the clicked cell's number by one and its label shows
// it; a right click writes the cell and its number to the log. A click beside the grid does
// nothing. Esc quits.
#pragma once

namespace cafe {

void BuildDevGridScene();

}  // namespace cafe
