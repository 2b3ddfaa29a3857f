// The durable stored settings: a small text file in the data directory (normally
// <data dir>/settings.txt) that never loses or corrupts the game's progress. A flush writes the new
// text to "<file>.tmp-<process id>" and syncs it; then the file on disk, if it reads back sound,
// becomes "<file>.bak" by the same write-sync-rename step; then the new file is renamed over the
// old one and the folder synced. So a crash at any moment leaves the old or the new settings whole,
// and a backup that is always whole and sound. A corrupt or unreadable file is moved aside as
// "<file>.corrupt-<UTC time>" (never deleted), the backup is used when it is sound, and one log line
// says what happened.
//
// The file format, version 1 (every line ends in "\n"):
//   catcafe-settings 1           the header: format name and version
//   <key>=<value>                one line per entry, keys in ascending byte order; bytes of a key
//                                outside '!'..'~', and '%' and '=', are written %XX (upper-case hex);
//                                the value is a signed 32-bit integer in plain decimal
//   crc32 <8 lower-case hex>     the CRC-32 (IEEE) of every byte before this line
// The reader accepts exactly what the writer produces, nothing looser: any other text is corrupt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/StoredSettings.h"

namespace engine {

class FileSettings : public StoredSettings {
 public:
  // opening
  // never fails: a missing file reads as empty (silently), a corrupt one is moved aside for the backup
  static std::unique_ptr<FileSettings> Open(const std::filesystem::path& path);

  // StoredSettings
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  bool HasKey(const std::string& key) const override;
  std::vector<std::string> KeysStartingWith(const std::string& prefix) const override;
  void SetInt(const std::string& key, int value) override;
  void DeleteKey(const std::string& key) override;
  bool Flush() override;  // skips writing when nothing changed since the last flush
  int FailedFlushesInARow() const override { return failedFlushes_; }

  // inspecting
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path BackupPath() const;     // "<file>.bak"
  std::filesystem::path TemporaryPath() const;  // "<file>.tmp-<process id>"
  const std::map<std::string, int>& Values() const { return values_; }

  // the format, pure (the fuzz target and tests use these without a disk)
  using ValueMap = std::map<std::string, int>;
  static std::optional<ValueMap> Parse(std::string_view text,
                                       std::string* reason = nullptr);  // nullopt if not sound
  static std::string Serialize(const ValueMap& values);                 // the whole file text
  static uint32_t Checksum(std::string_view body);                      // CRC-32 (IEEE 802.3)
  static constexpr std::string_view kHeader = "catcafe-settings 1\n";
  static constexpr uintmax_t kMaxFileBytes = 4 * 1024 * 1024;  // a larger file is not read, nor written

  // testing
  // runs between the synced temporary file and the rename (a test crashes there)
  static void SetBeforeRenameHookForTesting(std::function<void()> hook);

 private:
  explicit FileSettings(std::filesystem::path path) : path_(std::move(path)) {}
  void Load();
  void KeepBackup();

  std::filesystem::path path_;
  ValueMap values_;
  bool mainIsSound_ = false;  // path_ held a file we read or wrote whole
  void Unsaved(const std::string& why);  // a failed flush: counted, and the first of a run logged
  bool dirty_ = false;        // changes since the last successful flush
  int failedFlushes_ = 0;     // flushes failed since the last one that worked (only the first is logged)
};

}  // namespace engine
