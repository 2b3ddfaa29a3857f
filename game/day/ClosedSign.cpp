#include "game/day/ClosedSign.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/audio/AudioManager.h"
#include "game/presentation/LerpPos.h"

namespace cafe {

void ClosedSign::Start() {
  target = {xDestination, yDestination};
  lerping = GetComponent<LerpPos>();
  if (!CanFall()) {
    // A sign that cannot fall would hold the day open for good: it drops straight onto its point.
    engine::Log::Write("ClosedSign speed " + std::to_string(speed) +
                       " is not a positive number; it drops at once");
  }
}

void ClosedSign::Update() {
  switch (state) {
    case SignState::FALLING: {
      const engine::Vector3 resting{target.x, target.y, 0};
      const engine::Vector3 at = transform->Position();
      if (at.x != resting.x || at.y != resting.y || at.z != resting.z) {
        engine::Vector3 next =
            CanFall() ? engine::Vector3::MoveTowards(at, resting, speed * engine::Time::deltaTime) : resting;
        next.z = 0;
        transform->SetPosition(next);
        break;
      }
      if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound("ClosedSign");
      if (engine::Animator* smoke = animatorLeft.Get()) smoke->SetTrigger("Smoke");
      if (engine::Animator* smoke = animatorRight.Get()) smoke->SetTrigger("Smoke");
      if (engine::Animator* sign = animator.Get()) {
        sign->SetTrigger("Landed");
        sign->SetBool("Swinging", true);
      }
      state = SignState::BOUNCING;
      break;
    }
    case SignState::BOUNCING:
      if (LerpPos* bounce = lerping.Get()) {
        bounce->SetPositions(target);
        bounce->SetLerpState(LerpStatePos::UP);  // out to the raised point and back
      }
      state = SignState::DONE;  // done as the bounce starts: the day need not wait for it
      break;
    case SignState::DONE:
      break;
  }
}

bool ClosedSign::CanFall() const {
  return speed > 0 && std::isfinite(speed);
}

}  // namespace cafe
