/*
 * Gives each new object a registry slot, taking the most recently freed one before growing the
 * table. Removal advances the slot's generation, which makes earlier lookups fail. Destruction
 * then frees the slot for reuse.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {
namespace {
struct SlotEntry {
  Object* object = nullptr;
  uint32_t generation = 1;
};
// NOTE: the registry is used on the frame thread only, like every scene object.
std::vector<SlotEntry>& Slots() {
  static std::vector<SlotEntry> slots;
  return slots;
}
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
uint64_t nextSerial = 1;
uint32_t liveCount = 0;
}  // namespace

Object::Object() : serial_(nextSerial++) {
  auto& slots = Slots();
  auto& free = FreeSlots();
  if (free.empty()) {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.emplace_back();
  } else {
    slot_ = free.back();
    free.pop_back();
  }
  slots[slot_].object = this;
  generation_ = slots[slot_].generation;
  ++liveCount;
}

Object::~Object() {
  // Advances the generation before the slot is freed; does nothing if the object was already
  // marked.
  MarkRemoved();
  Slots()[slot_].object = nullptr;
  FreeSlots().push_back(slot_);
  --liveCount;
}

void Object::MarkRemoved() {
  if (removed_) return;
  removed_ = true;
  auto& entry = Slots()[slot_];
  if (++entry.generation == 0) entry.generation = 1;  // 0 is the empty Ref's generation
}

// If slot 3 held generation 1, removal makes it 2, so Resolve(3, 1) returns null even after a new
// object takes slot 3.
Object* Object::Resolve(uint32_t slot, uint32_t generation) {
  const auto& slots = Slots();
  if (slot >= slots.size() || slots[slot].generation != generation) return nullptr;
  return slots[slot].object;
}

uint32_t Object::LiveCount() {
  return liveCount;
}

}  // namespace engine
