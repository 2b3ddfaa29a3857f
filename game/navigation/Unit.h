// The mover of everything that walks or flies along a route in the café: the waiter, customers,
// order tickets and flying money. A unit is an invisible object of its own that follows a Path
// and drags a visible object, its pseudo-parent, along: every frame the pseudo-parent stands where
// the unit stands. It keeps a heading, turns it a little toward the current look point each frame
// and always steps forward along it; each move starts slowly and speeds up over a fifth of a
// second; and it mirrors the pseudo-parent (its x scale) to face left or right.
//
// Callers poll `followingPath` to learn that a move has ended, and write `movementSpeed`,
// `turnDst` and `turnSpeed` directly. Everything runs in game time.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/navigation/Path.h"

namespace cafe {

class Unit : public engine::Component {
 public:
  // moves
  void RequestPath();  // to the pointer
  void RequestPath(engine::Vector3 targetPoint);
  void RequestPath(engine::GameObject* targetObject);
  void RequestPathHelper(engine::Vector3 pointerPosition,
                         bool toThePoint = false);  // ignores a target near the last one
  void RequestPathToPoint(engine::Vector3 targetPoint);     // as RequestPath, ending on the point itself
  void MoveOffGrid(engine::Vector3 targetPosition);         // grid route, then the exact target
  void MoveOffGrid(engine::GameObject* targetObject);
  void MoveOverride(const std::vector<engine::Vector3>& targetPositions);  // no search

  // settings
  void SetMovementSpeed(float speed) { movementSpeed = speed; }
  void SetTurnDistance(float _turnDst) { turnDst = _turnDst; }
  void SetTurnSpeed(float _turnSpeed) { turnSpeed = _turnSpeed; }
  void SetPsuedoParent(engine::GameObject* _parent) { parent = _parent; }
  void SetPosition(engine::Vector3 _position);

  // facing
  bool FacingRight() const { return facingRight; }
  bool IsFollowingPath() const { return followingPath; }
  bool SetFacingRight(engine::Vector3 targetPosition);  // by grid column; same column keeps it
  bool SetFacingRight(bool _facingRight);
  void FlipParent();

  // frame
  void Update() override;     // pulls the pseudo-parent along
  void OnDrawGizmos() const;  // with `debug` set: the path's development lines, for this frame

  bool debug = false;  // a DevelopmentLinesView (GridDebug.h) draws this unit's route
  float turnDst = 2;
  float turnSpeed = 30;
  float movementSpeed = 50;
  bool followingPath = false;
  engine::Vector3 previousPointerRequest;
  bool facingRight = false;
  engine::Ref<engine::GameObject> parent;
  Path path;
  engine::RoutineHandle movement;
  engine::RoutineHandle lerpSpeed;

 private:
  void StartMove();
  engine::Routine FollowPath();
  engine::Routine LerpSpeed();
  bool LookPointReached(int pathIndex) const;  // its boundary crossed, or the point on the unit's spot
  bool OnOwnSpot(int pathIndex) const;
};

}  // namespace cafe
