// The path search's open set: a binary heap kept in an array, whose first slot always holds the
// item that ranks highest. Items know their own slot (HeapIndex), so a node whose cost fell can
// be moved up at once (UpdateItem) and membership is one look-up (Contains). The heap refers to
// its items and does not own them. Equal items are never swapped, and on a tie between two
// children the left one wins: with the search's neighbour order this makes every route
// deterministic. Depends on nothing.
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

}  // namespace cafe
