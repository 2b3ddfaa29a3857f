#include "engine/platform/FileSettings.h"

#include <unistd.h>
#include <zlib.h>

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

std::function<void()>& BeforeRenameHook() {
  static std::function<void()> hook;
  return hook;
}

constexpr std::string_view kChecksumPrefix = "crc32 ";
constexpr char kHex[] = "0123456789ABCDEF";
constexpr char kLowerHex[] = "0123456789abcdef";

// A key byte that is written as itself; everything else is %XX.
bool IsPlainKeyByte(unsigned char c) {
  return c >= 0x21 && c <= 0x7E && c != '%' && c != '=';
}

int UpperHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> DecodeKey(std::string_view escaped) {
  std::string key;
  for (size_t i = 0; i < escaped.size(); ++i) {
    const auto c = static_cast<unsigned char>(escaped[i]);
    if (c != '%') {
      if (!IsPlainKeyByte(c)) return std::nullopt;
      key.push_back(static_cast<char>(c));
      continue;
    }
    if (i + 2 >= escaped.size()) return std::nullopt;
    const int high = UpperHexValue(escaped[i + 1]);
    const int low = UpperHexValue(escaped[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    const auto byte = static_cast<unsigned char>(high * 16 + low);
    if (IsPlainKeyByte(byte)) return std::nullopt;  // only the writer's own escapes are sound
    key.push_back(static_cast<char>(byte));
    i += 2;
  }
  return key;
}

void EncodeKey(const std::string& key, std::string* out) {
  for (const char ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsPlainKeyByte(c)) {
      out->push_back(ch);
    } else {
      out->push_back('%');
      out->push_back(kHex[c >> 4]);
      out->push_back(kHex[c & 15]);
    }
  }
}

// Plain decimal as the writer prints it: no '+', no leading zeros, no "-0".
std::optional<int> DecodeValue(std::string_view text) {
  if (text.empty() || text.size() > 11) return std::nullopt;
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (digits == text.size()) return std::nullopt;
  if (text[digits] == '0' && (text.size() > digits + 1 || digits == 1)) return std::nullopt;
  for (size_t i = digits; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string Hex8(uint32_t value) {
  std::string text(8, '0');
  for (int i = 7; i >= 0; --i, value >>= 4) text[static_cast<size_t>(i)] = kLowerHex[value & 15];
  return text;
}

std::optional<FileSettings::ValueMap> Fail(std::string* reason, std::string text) {
  if (reason) *reason = std::move(text);
  return std::nullopt;
}

}  // namespace

// ---- the format ----

uint32_t FileSettings::Checksum(std::string_view body) {
  // zlib's CRC-32 is the IEEE 802.3 one the format names.
  const uLong crc =
      ::crc32_z(::crc32_z(0, Z_NULL, 0), reinterpret_cast<const Bytef*>(body.data()), body.size());
  return static_cast<uint32_t>(crc);
}

std::string FileSettings::Serialize(const ValueMap& values) {
  std::string text(kHeader);
  for (const auto& [key, value] : values) {
    EncodeKey(key, &text);
    text.push_back('=');
    text += std::to_string(value);
    text.push_back('\n');
  }
  const uint32_t crc = Checksum(text);
  text += kChecksumPrefix;
  text += Hex8(crc);
  text.push_back('\n');
  return text;
}

std::optional<FileSettings::ValueMap> FileSettings::Parse(std::string_view text, std::string* reason) {
  if (text.empty()) return Fail(reason, "empty file");
  if (text.substr(0, kHeader.size()) != kHeader) {
    constexpr std::string_view kName = "catcafe-settings ";
    if (text.substr(0, kName.size()) == kName) return Fail(reason, "unknown format version");
    return Fail(reason, "bad header");
  }
  if (text.back() != '\n') return Fail(reason, "truncated");
  // The last line is the checksum of everything before it.
  const size_t lastLineStart = text.rfind('\n', text.size() - 2) + 1;
  if (lastLineStart < kHeader.size()) return Fail(reason, "truncated (no checksum line)");
  const std::string_view checksumLine = text.substr(lastLineStart, text.size() - 1 - lastLineStart);
  if (checksumLine.substr(0, kChecksumPrefix.size()) != kChecksumPrefix ||
      checksumLine.size() != kChecksumPrefix.size() + 8) {
    return Fail(reason, "truncated (no checksum line)");
  }
  const std::string_view body = text.substr(0, lastLineStart);
  if (checksumLine.substr(kChecksumPrefix.size()) != Hex8(Checksum(body))) {
    return Fail(reason, "bad checksum");
  }

  ValueMap values;
  size_t position = kHeader.size();
  int lineNumber = 1;
  const std::string* previousKey = nullptr;
  while (position < body.size()) {
    ++lineNumber;
    const size_t end = body.find('\n', position);  // the body ends in '\n', so this is found
    const std::string_view line = body.substr(position, end - position);
    position = end + 1;
    const size_t equals = line.find('=');
    const std::string bad = "bad line " + std::to_string(lineNumber);
    if (equals == std::string_view::npos) return Fail(reason, bad);
    const auto key = DecodeKey(line.substr(0, equals));
    const auto value = DecodeValue(line.substr(equals + 1));
    if (!key || !value) return Fail(reason, bad);
    if (previousKey && !(*previousKey < *key)) return Fail(reason, bad + " (key out of order)");
    const auto inserted = values.emplace_hint(values.end(), *key, *value);
    previousKey = &inserted->first;
  }
  return values;
}

// ---- the store ----

void FileSettings::SetBeforeRenameHookForTesting(std::function<void()> hook) {
  BeforeRenameHook() = std::move(hook);
}

std::filesystem::path FileSettings::BackupPath() const {
  std::filesystem::path backup = path_;
  backup += ".bak";
  return backup;
}

std::filesystem::path FileSettings::TemporaryPath() const {
  return TemporaryPathFor(path_);
}

namespace {
// A settings file that is a link (into a folder of dotfiles, say) is kept where the link points:
// each save replaces the link's target, beside which the backup and temporary files live, and the
// link itself stays.
std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  std::error_code failure;
  if (!std::filesystem::is_symlink(path, failure)) return path;
  std::filesystem::path target = std::filesystem::weakly_canonical(path, failure);
  return failure || target.empty() ? path : target;
}
}  // namespace

std::unique_ptr<FileSettings> FileSettings::Open(const std::filesystem::path& path) {
  std::unique_ptr<FileSettings> settings(new FileSettings(FollowLinks(path)));
  settings->Load();
  return settings;
}

void FileSettings::Load() {
  std::string text;
  std::string error;
  std::string problem;  // what was wrong with the main file; empty when it is just missing
  const ReadResult read = ReadWholeFile(path_, &text, &error, kMaxFileBytes);
  if (read == ReadResult::OK) {
    if (auto parsed = Parse(text, &error)) {
      values_ = std::move(*parsed);
      mainIsSound_ = true;
      return;
    }
    problem = "was corrupt (" + error + ")";
  } else if (read == ReadResult::FAILED) {
    problem = "was unreadable (" + error + ")";
  }

  const std::filesystem::path backup = BackupPath();
  std::string backupText;
  std::string backupError;
  const ReadResult backupRead = ReadWholeFile(backup, &backupText, &backupError, kMaxFileBytes);
  if (problem.empty() && backupRead == ReadResult::MISSING) return;  // first launch: silently empty

  std::string line = "FileSettings: " + path_.string() + " ";
  if (problem.empty()) {
    line += "was missing";
  } else {
    line += problem;
    std::string moveError;
    const std::filesystem::path aside = MoveAside(path_, "corrupt", &moveError);
    line +=
        aside.empty() ? "; could not move it aside (" + moveError + ")" : "; moved it to " + aside.string();
  }

  std::optional<ValueMap> fromBackup;
  if (backupRead == ReadResult::OK) fromBackup = Parse(backupText, &backupError);
  if (fromBackup) {
    values_ = std::move(*fromBackup);
    dirty_ = true;  // the next flush writes the restored settings back under the main name
    line += "; restored " + std::to_string(values_.size()) + " settings from the backup " + backup.string();
  } else if (backupRead == ReadResult::MISSING) {
    line += "; no backup; starting from empty settings";
  } else {
    line += "; the backup " + backup.string() + " is not sound either (" + backupError + ")";
    std::string moveError;
    const std::filesystem::path aside = MoveAside(backup, "corrupt", &moveError);
    if (!aside.empty()) line += ", moved it to " + aside.string();
    line += "; starting from empty settings";
  }
  Log::Write(line);
}

int FileSettings::GetInt(const std::string& key, int defaultValue) const {
  const auto found = values_.find(key);
  return found == values_.end() ? defaultValue : found->second;
}

bool FileSettings::HasKey(const std::string& key) const {
  return values_.count(key) > 0;
}

std::vector<std::string> FileSettings::KeysStartingWith(const std::string& prefix) const {
  return engine::KeysStartingWith(values_, prefix);
}

void FileSettings::SetInt(const std::string& key, int value) {
  const auto [entry, inserted] = values_.try_emplace(key, value);
  if (!inserted && entry->second == value) return;
  entry->second = value;
  dirty_ = true;
}

void FileSettings::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

// The file on disk becomes the backup, by the same write-sync-rename step as the settings
// themselves, so the backup is never missing nor half-written; and only when it reads back sound,
// so a main file damaged by something else never replaces a sound backup. Best effort: the save
// itself does not depend on it.
void FileSettings::KeepBackup() {
  std::string text;
  std::string error;
  const ReadResult read = ReadWholeFile(path_, &text, &error, kMaxFileBytes);
  if (read == ReadResult::MISSING) return;  // the first save, or a file already moved aside
  if (read == ReadResult::OK && !Parse(text, &error)) error = "it is not sound: " + error;
  if (read == ReadResult::FAILED || !error.empty()) {
    // A file found corrupt when it was opened has had its line; one that went bad since gets one.
    if (mainIsSound_) {
      Log::Write("FileSettings: " + path_.string() + " was damaged by something else (" + error +
                 "); kept the backup " + BackupPath().string() + " as it was");
    }
    return;
  }
  if (!WriteFileAtomically(BackupPath(), text, &error)) {
    Log::Write("FileSettings: could not keep the backup " + BackupPath().string() + " (" + error +
               "); saving all the same");
  }
}

// One line for a save that did not happen, saying what the disk still holds; only the first of a
// run of failures has it (a full disk fails every save until it is cleared), and the save that
// works again says how many failed.
void FileSettings::Unsaved(const std::string& why) {
  if (failedFlushes_++ > 0) return;
  std::error_code ignored;
  Log::Write("FileSettings: could not save the settings (" + why + "); " +
             (std::filesystem::exists(path_, ignored) ? path_.string() + " keeps the last save"
                                                      : "nothing is saved at " + path_.string()) +
             "; later saves that fail are not logged each");
}

bool FileSettings::Flush() {
  if (!dirty_) return true;
  std::string text = Serialize(values_);
  if (text.size() > kMaxFileBytes) {
    // The reader would refuse such a file and move it aside, so it is never written.
    Unsaved(std::to_string(text.size()) + " bytes, over the limit of " + std::to_string(kMaxFileBytes));
    return false;
  }
  const std::filesystem::path temporary = TemporaryPath();
  std::string error;
  if (!WriteAndSyncFile(temporary, text, &error)) {  // a partial temporary file is removed
    Unsaved(error);
    return false;
  }
  if (BeforeRenameHook()) BeforeRenameHook()();
  KeepBackup();
  if (!ReplaceFile(temporary, path_, &error)) {
    ::unlink(temporary.c_str());
    Unsaved(error);
    return false;
  }
  mainIsSound_ = true;
  dirty_ = false;
  if (failedFlushes_ > 0) {
    Log::Write("FileSettings: saved " + path_.string() + " again after " + std::to_string(failedFlushes_) +
               (failedFlushes_ == 1 ? " failed save" : " failed saves"));
  }
  failedFlushes_ = 0;
  return true;
}

}  // namespace engine
