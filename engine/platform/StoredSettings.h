// The stored settings: 32-bit integers by string key, the platform store that holds the game's
// progress and volumes. An abstract store with two kinds: MemorySettings
// (tests, and the default until the program installs a FileSettings) and FileSettings (the durable
// file, FileSettings.h). `Settings::Current()` is the store the game uses.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

static_assert(sizeof(int) == 4, "the stored settings hold 32-bit integers");

class StoredSettings {
 public:
  virtual ~StoredSettings() = default;
  // reading
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;  // default if missing
  virtual bool HasKey(const std::string& key) const = 0;                       // key exists
  // every key that begins with `prefix`, in ascending byte order (a family of keys with no fixed count)
  virtual std::vector<std::string> KeysStartingWith(const std::string& prefix) const = 0;
  // writing
  virtual void SetInt(const std::string& key, int value) = 0;  // set or replace
  virtual void DeleteKey(const std::string& key) = 0;          // no-op if missing
  virtual bool Flush() = 0;  // write to storage; false when that failed (one log line for a run of them)
  virtual int FailedFlushesInARow() const { return 0; }  // 0 when the last flush kept everything
};

// Settings kept in memory only: Flush always succeeds and keeps nothing.
class MemorySettings : public StoredSettings {
 public:
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  bool HasKey(const std::string& key) const override;
  std::vector<std::string> KeysStartingWith(const std::string& prefix) const override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;
  bool Flush() override { return true; }
  const std::map<std::string, int>& Values() const { return values_; }  // for tests

 private:
  std::map<std::string, int> values_;
};

// The keys of `values` that begin with `prefix`, in order: both stores keep a sorted map.
std::vector<std::string> KeysStartingWith(const std::map<std::string, int>& values,
                                          const std::string& prefix);

// The store the game uses. Single frame thread: no locking.
class Settings {
 public:
  static StoredSettings& Current();                        // a MemorySettings until Use is called
  static void Use(std::unique_ptr<StoredSettings> store);  // replace it; null restores a memory store
  static uint64_t Generation();  // counts the calls of Use: a cache of values read tells a new store by it
  // NOTE: Use drops the previous store without flushing it; flush it first if it matters.
};

}  // namespace engine
