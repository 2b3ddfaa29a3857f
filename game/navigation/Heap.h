// The path search's open set: a binary heap kept in an array, whose first slot always holds the
// item that ranks highest. Items know their own slot (HeapIndex), so a node whose cost fell can
// be moved up at once (UpdateItem) and membership is one look-up (Contains). The heap refers to
// its items and does not own them. Equal items are never swapped, and on a tie between two
// children the left one wins: with the search's neighbour order this makes every route
// deterministic. KeyedHeap is the same heap with the ranking kept in the entries themselves (a
// packed key beside a small id), for the café's path finder: ordering then reads one array and
// never follows a pointer, and it settles every tie exactly as Heap does.
#pragma once

#include <cassert>
#include <concepts>
#include <cstdint>
#include <vector>

namespace cafe {

// What a heap needs of its items: a slot of their own and a ranking (positive: ranks higher).
template <class T>
concept IHeapItem = requires(T item, const T& other, int32_t index) {
  { item.HeapIndex() } -> std::convertible_to<int32_t>;
  item.SetHeapIndex(index);
  { item.CompareTo(other) } -> std::convertible_to<int>;
};

template <IHeapItem T>
class Heap {
 public:
  explicit Heap(int32_t maxHeapSize) : items(maxHeapSize > 0 ? maxHeapSize : 0, nullptr) {}

  // use
  void Add(T* item);                          // never an item already in, never beyond the capacity
  T* RemoveFirst();                           // the item that ranks highest; never on an empty heap
  void UpdateItem(T* item) { SortUp(item); }  // the item came to rank higher
  int32_t Count() const { return currentItemCount; }
  bool Contains(const T* item) const;
  int32_t Capacity() const { return static_cast<int32_t>(items.size()); }
  // Empties the heap for the next search, keeping its storage. Slots keep stale entries, so after
  // this Contains is exact only for items whose HeapIndex was set since.
  void Clear() { currentItemCount = 0; }

 private:
  void SortUp(T* item);
  void SortDown(T* item);
  void Swap(T* itemA, T* itemB);

  std::vector<T*> items;
  int32_t currentItemCount = 0;
};

// ---- definitions ----

template <IHeapItem T>
void Heap<T>::Add(T* item) {
  assert(currentItemCount < Capacity() && "Heap::Add beyond the capacity set when the heap was made");
  item->SetHeapIndex(currentItemCount);
  items[currentItemCount] = item;
  SortUp(item);
  currentItemCount += 1;
}

template <IHeapItem T>
T* Heap<T>::RemoveFirst() {
  assert(currentItemCount > 0 && "Heap::RemoveFirst on an empty heap: test Count first");
  T* first = items[0];
  currentItemCount -= 1;
  items[0] = items[currentItemCount];
  items[0]->SetHeapIndex(0);
  SortDown(items[0]);
  return first;
}

template <IHeapItem T>
bool Heap<T>::Contains(const T* item) const {
  const int32_t index = item->HeapIndex();
  return index >= 0 && index < Capacity() && items[index] == item;
}

template <IHeapItem T>
void Heap<T>::SortUp(T* item) {
  while (true) {
    T* parent = items[(item->HeapIndex() - 1) / 2];  // truncates toward zero: the root is its own parent
    if (item->CompareTo(*parent) > 0) {
      Swap(item, parent);
    } else {
      return;
    }
  }
}

template <IHeapItem T>
void Heap<T>::SortDown(T* item) {
  while (true) {
    const int32_t left = item->HeapIndex() * 2 + 1;
    const int32_t right = left + 1;
    if (left >= currentItemCount) return;
    int32_t swapIndex = left;
    if (right < currentItemCount && items[left]->CompareTo(*items[right]) < 0) swapIndex = right;
    if (item->CompareTo(*items[swapIndex]) < 0) {
      Swap(item, items[swapIndex]);
    } else {
      return;
    }
  }
}

template <IHeapItem T>
void Heap<T>::Swap(T* itemA, T* itemB) {
  items[itemA->HeapIndex()] = itemB;
  items[itemB->HeapIndex()] = itemA;
  const int32_t indexA = itemA->HeapIndex();
  itemA->SetHeapIndex(itemB->HeapIndex());
  itemB->SetHeapIndex(indexA);
}

// The open set of the café's path finder: items are small ids (0 up to the capacity), each
// ranked by a key of its own, lower ranking higher. Same tree and the same tie rules as Heap, so
// a search using either takes the same nodes in the same order.
class KeyedHeap {
 public:
  // The key of a path node: fCost, then hCost, both never negative; a lower key ranks higher.
  static uint64_t Key(int32_t fCost, int32_t hCost) {
    return static_cast<uint64_t>(static_cast<uint32_t>(fCost)) << 32 | static_cast<uint32_t>(hCost);
  }

  explicit KeyedHeap(int32_t capacity = 0) { Resize(capacity); }
  void Resize(int32_t capacity);  // ids 0 .. capacity - 1; empties the heap

  // use
  void Add(int32_t id, uint64_t key);    // never an id already in
  int32_t RemoveFirst();                 // the id that ranks highest; never on an empty heap
  void Lower(int32_t id, uint64_t key);  // an id already in came to rank higher (its key fell)
  int32_t Count() const { return count_; }
  int32_t IdAt(int32_t slot) const { return entries_[slot].id; }  // slot 0 .. Count() - 1
  void Clear() {
    count_ = 0;
    entries_[0] = kEnd;
  }

 private:
  struct Entry {
    uint64_t key;
    int32_t id;
  };
  void SortUp(int32_t slot, Entry entry);    // places entry at slot or above
  void SortDown(int32_t slot, Entry entry);  // places entry at slot or below

  // Kept in the slot just past the last, so a last left child is compared with its missing
  // right brother without a test of the count: nothing ranks lower.
  static constexpr Entry kEnd{~uint64_t{0}, -1};

  std::vector<Entry> entries_;   // the tree: slot i's children are 2i + 1 and 2i + 2
  std::vector<int32_t> slotOf_;  // by id: its slot while it is in the heap
  int32_t count_ = 0;
};

inline void KeyedHeap::Resize(int32_t capacity) {
  const size_t size = capacity > 0 ? static_cast<size_t>(capacity) : 0;
  entries_.assign(size + 1, kEnd);
  slotOf_.assign(size, 0);
  count_ = 0;
}

inline void KeyedHeap::Add(int32_t id, uint64_t key) {
  assert(count_ + 1 < static_cast<int32_t>(entries_.size()) && "KeyedHeap::Add beyond its capacity");
  SortUp(count_++, Entry{key, id});
  entries_[count_] = kEnd;
}

inline int32_t KeyedHeap::RemoveFirst() {
  assert(count_ > 0 && "KeyedHeap::RemoveFirst on an empty heap: test Count first");
  const int32_t first = entries_[0].id;
  count_ -= 1;
  const Entry last = entries_[count_];
  entries_[count_] = kEnd;
  if (count_ > 0) SortDown(0, last);
  return first;
}

inline void KeyedHeap::Lower(int32_t id, uint64_t key) {
  SortUp(slotOf_[id], Entry{key, id});
}

// Moving the entry through a hole instead of swapping it step by step leaves every entry in the
// slot the swaps would: only strictly better keys move past it.
inline void KeyedHeap::SortUp(int32_t slot, Entry entry) {
  while (slot > 0) {
    const int32_t parent = (slot - 1) / 2;
    if (!(entry.key < entries_[parent].key)) break;
    entries_[slot] = entries_[parent];
    slotOf_[entries_[slot].id] = slot;
    slot = parent;
  }
  entries_[slot] = entry;
  slotOf_[entry.id] = slot;
}

// The entry taken from the last slot almost always belongs near the bottom again, so the hole is
// first moved down along the better children all the way (one comparison a level instead of
// two), then the entry rises from there past every entry that does not rank strictly higher.
// The entries end in the slots a step-by-step sort down puts them: the path is the same (on a
// tie the left child wins, as in Heap), and an entry equal to the sinking one stays below it.
inline void KeyedHeap::SortDown(int32_t slot, Entry entry) {
  while (true) {
    const int32_t left = slot * 2 + 1;
    if (left >= count_) break;
    const int32_t child = left + (entries_[left + 1].key < entries_[left].key ? 1 : 0);
    if (!(entries_[child].key < entry.key)) break;
    entries_[slot] = entries_[child];
    slotOf_[entries_[slot].id] = slot;
    slot = child;
  }
  entries_[slot] = entry;
  slotOf_[entry.id] = slot;
}

}  // namespace cafe
