#include "game/navigation/PathNode.h"

namespace cafe {

int PathNode::CompareTo(const PathNode& nodeToCompare) const {
  // Lower cost ranks higher, so the comparison is the reverse of the costs'.
  if (fCost != nodeToCompare.fCost) return fCost < nodeToCompare.fCost ? 1 : -1;
  if (hCost != nodeToCompare.hCost) return hCost < nodeToCompare.hCost ? 1 : -1;
  return 0;
}

std::string PathNode::ToString() const {
  return "(" + std::to_string(x) + "," + std::to_string(y) + ") " + (isWalkable ? "True" : "False");
}

}  // namespace cafe
