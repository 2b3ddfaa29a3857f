/*
 * Keeps integers in a sorted map and hands the game one process-wide store, replaceable while it
 * runs. Settings reaches it through CurrentStore, and each replacement raises the generation
 * count.
 */
#include "engine/platform/StoredSettings.h"

namespace engine {

int MemorySettings::GetInt(const std::string& key, int defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

bool MemorySettings::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

std::vector<std::string> MemorySettings::KeysStartingWith(const std::string& prefix) const {
  return engine::KeysStartingWith(values_, prefix);
}

std::vector<std::string> KeysStartingWith(const std::map<std::string, int>& values,
                                          const std::string& prefix) {
  std::vector<std::string> keys;
  // Keys sharing a prefix sit together in sorted order, so the walk starts at the first candidate
  // and ends at the first mismatch: "b." over "a.1", "b.1", "b.2", "c" yields two keys.
  for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix); ++it) {
    keys.push_back(it->first);
  }
  return keys;
}

void MemorySettings::SetInt(const std::string& key, int value) {
  values_[key] = value;
}

void MemorySettings::DeleteKey(const std::string& key) {
  values_.erase(key);
}

namespace {
uint64_t generation = 0;

std::unique_ptr<StoredSettings>& CurrentStore() {
  static std::unique_ptr<StoredSettings> store = std::make_unique<MemorySettings>();
  return store;
}
}  // namespace

StoredSettings& Settings::Current() {
  return *CurrentStore();
}

void Settings::Use(std::unique_ptr<StoredSettings> store) {
  // The old store is destroyed here, so a reference kept from Current() dangles afterwards.
  CurrentStore() = store ? std::move(store) : std::make_unique<MemorySettings>();
  ++generation;
}

uint64_t Settings::Generation() {
  return generation;
}

}  // namespace engine
