#include "game/presentation/ObjectPooler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/presentation/IPooledObject.h"

namespace cafe {
namespace {
void LogMissing(const std::string& tag) {
  engine::Log::Write("Pool with tag " + tag + " doesn't exist!");
}
}  // namespace

void ObjectPooler::Start() {
  if (!IsInstance()) return;  // a second pooler, on its way out
  poolDictionary.clear();
  for (const Pool& pool : pools) {
    // A tag used twice is a mistake in the scene: the first pool of that tag stays as it was built
    // and the later one is not built, so no pool is lost without a word.
    if (poolDictionary.contains(pool.tag)) {
      engine::Log::Write("ObjectPooler: pool tag " + pool.tag +
                         " is used twice; the later pool is not built");
      continue;
    }
    std::deque<engine::Ref<engine::GameObject>> queue;
    for (size_t i = 0; i < pool.templates.size(); ++i) {
      const int count = i < pool.sizes.size() ? pool.sizes[i] : 0;
      for (int n = 0; n < count; ++n) {
        engine::GameObject* copy = engine::Instantiate(pool.templates[i], engine::Vector3::Zero());
        if (!copy) continue;
        copy->SetActive(false);
        queue.push_back(copy);
      }
    }
    poolDictionary[pool.tag] = std::move(queue);
  }
}

engine::GameObject* ObjectPooler::TakeFromPool(const std::string& tag, engine::Vector3 position,
                                               engine::Quaternion rotation) {
  auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    LogMissing(tag);
    return nullptr;
  }
  auto& queue = found->second;
  // Copies removed by the scene (not by the pooler) drop out of the cycle.
  std::erase_if(queue, [](const engine::Ref<engine::GameObject>& object) { return !object; });
  if (queue.empty()) return nullptr;  // a pool of no objects has nothing to give
  engine::GameObject* object = queue.front().Get();
  queue.pop_front();
  object->SetActive(true);
  object->transform.SetPosition(position);
  object->transform.SetRotation(rotation);
  for (const auto& component : object->Components()) {
    if (auto* pooled = dynamic_cast<IPooledObject*>(component.get())) {
      pooled->StartFromPool();
      break;
    }
  }
  queue.push_back(object);
  return object;
}

void ObjectPooler::RandomizePool(const std::string& tag) {
  auto found = poolDictionary.find(tag);
  if (found == poolDictionary.end()) {
    LogMissing(tag);
    return;
  }
  std::vector<engine::Ref<engine::GameObject>> items(found->second.begin(), found->second.end());
  for (int n = static_cast<int>(items.size()); n >= 2; --n) {
    const int k = engine::Random::Range(0, n);
    std::swap(items[n - 1], items[k]);
  }
  found->second.assign(items.begin(), items.end());
}

}  // namespace cafe
