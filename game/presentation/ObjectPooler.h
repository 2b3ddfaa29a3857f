// Ready-made, inactive copies of templates in named pools, handed out in turn so that objects
// shown often need not be made and removed each time. Each pool's queue holds all copies of its
// first template, then of the second, and so on; a hand-out takes the front object, activates
// and places it, tells its IPooledObject component, and puts it back at the end, so a pool of N
// gives its first object again on the (N + 1)-th request whether or not it is still in use.
// Nothing returns or hides objects: their user hides them when done. The pools are built on the
// pooler's first frame; the copies live as long as the scene. One pooler per scene (a scene
// singleton, `Instance`; a second removes its own object and builds no pools).
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SceneSingleton.h"
#include "engine/core/Template.h"

namespace cafe {

class ObjectPooler : public engine::SceneSingleton<ObjectPooler> {
 public:
  struct Pool {
    std::string tag;                          // the pool's name, unique among the pools
    std::vector<engine::Template> templates;  // what the pool holds copies of
    std::vector<int> sizes;                   // sizes[i] copies of templates[i]
  };

  std::vector<Pool> pools;                                                            // set in the scene
  std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> poolDictionary;  // built pools

  // handing out
  engine::GameObject* TakeFromPool(const std::string& tag, engine::Vector3 position,
                                   engine::Quaternion rotation);
  void RandomizePool(const std::string& tag);  // shuffle the order of hand-outs

  void Start() override;  // builds the pools (Awake registers the Instance)
};

}  // namespace cafe
