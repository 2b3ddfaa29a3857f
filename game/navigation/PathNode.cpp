/*
 * Turns a node's cell coordinates and walkability into one line of text.
 */
#include "game/navigation/PathNode.h"

namespace cafe {

std::string PathNode::ToString() const {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ") " + (isWalkable ? "True" : "False");
}

}  // namespace cafe
