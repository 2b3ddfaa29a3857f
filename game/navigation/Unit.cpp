#include "game/navigation/Unit.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/navigation/PathFinding.h"
#include "game/navigation/PointerWorldPosition.h"

namespace cafe {

namespace {

constexpr float kRepeatFilterSquared = 15;  // requests nearer than sqrt(15) to the last one are ignored
constexpr float kSamePoint = 0.00001f;      // the same closeness that gives a path leg no direction

// The heading toward a direction, world up; an empty direction keeps the heading as it is.
engine::Quaternion LookToward(engine::Vector3 direction, engine::Quaternion current) {
  if (direction.SqrMagnitude() == 0) return current;
  return engine::Quaternion::LookRotation(direction, engine::Vector3::Up());
}

}  // namespace

void Unit::SetPosition(engine::Vector3 _position) {
  transform->SetPosition(_position);
}

void Unit::Update() {
  if (engine::GameObject* pseudoParent = parent.Get())
    pseudoParent->transform.SetPosition(transform->Position());
}

void Unit::RequestPath() {
  RequestPathHelper(PointerWorldPosition::GetPointerWorldPosition());
}

void Unit::RequestPath(engine::Vector3 targetPoint) {
  RequestPathHelper(targetPoint);
}

void Unit::RequestPath(engine::GameObject* targetObject) {
  if (!targetObject) return;
  RequestPathHelper(targetObject->transform.Position());
}

void Unit::RequestPathToPoint(engine::Vector3 targetPoint) {
  RequestPathHelper(targetPoint, true);
}

void Unit::RequestPathHelper(engine::Vector3 pointerPosition, bool toThePoint) {
  const engine::Vector3 target = pointerPosition;
  if ((target - previousPointerRequest).SqrMagnitude() < kRepeatFilterSquared) return;
  previousPointerRequest = target;
  SetFacingRight(target);
  PathFinding* finder = PathFinding::Instance();
  auto waypoints = finder ? finder->FindPath(transform->Position(), target) : std::nullopt;
  if (!waypoints) {
    engine::Log::Write("Path not found!");
    return;
  }
  if (toThePoint) waypoints->push_back(target);
  path = Path(*waypoints, transform->Position(), turnDst);
  StartMove();
}

void Unit::MoveOffGrid(engine::Vector3 targetPosition) {
  PathFinding* finder = PathFinding::Instance();
  auto found = finder ? finder->FindPath(transform->Position(), targetPosition) : std::nullopt;
  std::vector<engine::Vector3> waypoints;
  if (found) {
    waypoints = std::move(*found);
  } else {
    engine::Log::Write("Path not found!");
    waypoints.push_back(transform->Position());
  }
  waypoints.push_back(targetPosition);
  path = Path(waypoints, transform->Position(), turnDst);
  StartMove();
}

void Unit::MoveOffGrid(engine::GameObject* targetObject) {
  if (!targetObject) return;
  MoveOffGrid(targetObject->transform.Position());
}

void Unit::MoveOverride(const std::vector<engine::Vector3>& targetPositions) {
  if (targetPositions.empty()) return;  // a path needs a point to head for
  path = Path(targetPositions, transform->Position(), turnDst);
  StartMove();
}

void Unit::StartMove() {
  StopRoutine(movement);
  movement = StartRoutine(FollowPath());
}

// A look point on the unit's own spot (MoveOffGrid without a route starts with one) gives no
// direction to turn to, and its boundary runs through the unit without counting as crossed, so
// the unit would never get under way. It counts as reached instead.
bool Unit::LookPointReached(int pathIndex) const {
  return path.turnBoundaries[pathIndex].HasCrossedLine(Path::V3ToV2(transform->Position())) ||
         OnOwnSpot(pathIndex);
}

bool Unit::OnOwnSpot(int pathIndex) const {
  return (Path::V3ToV2(path.lookPoints[pathIndex]) - Path::V3ToV2(transform->Position())).Magnitude() <=
         kSamePoint;
}

engine::Routine Unit::FollowPath() {
  followingPath = true;
  // Head for the first look point; one on the unit's own spot gives no direction, so the first
  // one beyond it sets the heading and the unit sets off toward it straight away.
  int firstAway = 0;
  while (firstAway < path.finishLineIndex && OnOwnSpot(firstAway)) ++firstAway;
  transform->SetRotation(
      LookToward(path.lookPoints[firstAway] - transform->Position(), transform->Rotation()));
  int pathIndex = 0;
  if (!IsRoutineRunning(lerpSpeed)) lerpSpeed = StartRoutine(LerpSpeed());

  while (followingPath) {
    while (LookPointReached(pathIndex)) {
      if (pathIndex == path.finishLineIndex) {
        followingPath = false;
        break;
      }
      ++pathIndex;
    }
    if (followingPath) {
      const engine::Vector3 position = transform->Position();
      const engine::Quaternion targetRotation =
          LookToward(path.lookPoints[pathIndex] - position, transform->Rotation());
      transform->SetRotation(engine::Quaternion::Lerp(transform->Rotation(), targetRotation,
                                                      engine::Clamp01(engine::Time::deltaTime * turnSpeed)));
      transform->SetPosition(position + transform->Forward() * (engine::Time::deltaTime * movementSpeed));
      SetFacingRight(path.lookPoints[pathIndex]);
    }
    co_await engine::NextFrame{};
  }
}

engine::Routine Unit::LerpSpeed() {
  co_await engine::EndOfFrame{};
  const float baseSpeed = movementSpeed;
  movementSpeed = movementSpeed / 10;
  while (baseSpeed - movementSpeed > 5) {
    movementSpeed = movementSpeed + (baseSpeed - movementSpeed) * 0.5f;
    co_await engine::WaitForSeconds{0.05f};
  }
  lerpSpeed = {};
  movementSpeed = baseSpeed;
}

bool Unit::SetFacingRight(engine::Vector3 targetPosition) {
  if (PathFinding* finder = PathFinding::Instance()) {
    int32_t targetX, targetY, unitX, unitY;
    finder->grid.GetXY(targetPosition, targetX, targetY);
    finder->grid.GetXY(transform->Position(), unitX, unitY);
    const double columns = static_cast<double>(targetX) - static_cast<double>(unitX);
    if (columns > 0.01) {
      facingRight = true;
    } else if (columns < -0.01) {
      facingRight = false;
    }
  }
  FlipParent();
  return facingRight;
}

bool Unit::SetFacingRight(bool _facingRight) {
  facingRight = _facingRight;
  FlipParent();
  return facingRight;
}

void Unit::FlipParent() {
  engine::GameObject* pseudoParent = parent.Get();
  if (!pseudoParent) return;
  engine::Vector3& scale = pseudoParent->transform.localScale;
  if ((facingRight && scale.x > 0) || (!facingRight && scale.x < 0)) return;
  scale.x = -scale.x;
}

void Unit::OnDrawGizmos() const {
  if (debug && !path.lookPoints.empty()) path.DrawWithGizmos();
}

}  // namespace cafe
