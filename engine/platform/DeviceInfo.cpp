#include "engine/platform/DeviceInfo.h"

#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <random>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

namespace engine {
namespace {

constexpr size_t kIdentifierDigits = 32;
constexpr size_t kProductNameLimit = 40;

bool IsIdentifier(const std::string& text) {
  if (text.size() != kIdentifierDigits) return false;
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string NewIdentifier() {
  std::random_device source;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int word = 0; word < 4; ++word) {
    uint32_t bits = static_cast<uint32_t>(source());
    for (int digit = 0; digit < 8; ++digit, bits >>= 4) text.push_back(kHex[bits & 15]);
  }
  return text;
}

// The stored identifier without its line end; empty when there is none, or when the file is
// damaged (then `damage` says how).
std::string ReadIdentifier(const std::filesystem::path& path, std::string* damage = nullptr) {
  std::string text;
  std::string error;
  // A file far longer than an identifier is damaged; it is not read whole.
  const ReadResult read = ReadWholeFile(path, &text, &error, 4096);
  if (read == ReadResult::MISSING) return {};
  if (read == ReadResult::OK) {
    if (!text.empty() && text.back() == '\n') text.pop_back();
    if (IsIdentifier(text)) return text;
    error = "not a device identifier";
  } else if (struct stat info{}; ::lstat(path.c_str(), &info) != 0) {
    return {};  // the folder is the trouble (not there, not a folder): nothing here is damaged
  }
  if (damage) *damage = error;
  return {};
}

}  // namespace

std::string DeviceModel() {
  std::string model = "Unknown";
  struct utsname names {};
  if (::uname(&names) == 0) model = std::string(names.sysname) + " " + names.machine;
  std::string product;
  if (ReadWholeFile("/sys/class/dmi/id/product_name", &product, nullptr) == ReadResult::OK) {
    std::string clean;
    for (const char c : product) {
      if (c >= 0x20 && c < 0x7F) clean.push_back(c);
    }
    while (!clean.empty() && clean.back() == ' ') clean.pop_back();
    if (clean.size() > kProductNameLimit) clean.resize(kProductNameLimit);
    if (!clean.empty() && clean != "To be filled by O.E.M." && clean != "System Product Name") {
      model += " (" + clean + ")";
    }
  }
  return model;
}

std::string DeviceUniqueIdentifier() {
  const std::filesystem::path path = DataDirectory() / "device-id";
  // NOTE: when the folder cannot be written, the identifier made for it is kept for the rest of
  // this run, so every event of one run carries the same one.
  static std::map<std::filesystem::path, std::string> unsaved;
  if (const auto found = unsaved.find(path); found != unsaved.end()) return found->second;

  std::string damage;
  if (std::string stored = ReadIdentifier(path, &damage); !stored.empty()) return stored;
  if (!damage.empty()) {
    // A damaged file is kept for whoever wants to look at it, as damaged settings are.
    std::string moveError;
    const std::filesystem::path aside = MoveAside(path, "corrupt", &moveError);
    Log::Write("DeviceInfo: " + path.string() + " was damaged (" + damage + "); " +
               (aside.empty() ? "could not move it aside (" + moveError + "), replacing it"
                              : "moved it to " + aside.string()) +
               "; a new device identifier is made");
  }

  const std::string identifier = NewIdentifier();
  std::string error;
  const std::filesystem::path temporary = TemporaryPathFor(path);
  if (std::error_code missing;
      !std::filesystem::exists(path, missing) && WriteAndSyncFile(temporary, identifier + "\n", &error)) {
    // link() never replaces: if another run made its identifier meanwhile, that one is kept.
    const bool linked = ::link(temporary.c_str(), path.c_str()) == 0;
    const int linkError = errno;
    ::unlink(temporary.c_str());
    if (linked) {
      SyncDirectory(path.parent_path());
      return identifier;
    }
    if (linkError == EEXIST) {
      if (std::string stored = ReadIdentifier(path); !stored.empty()) return stored;
    }
  }
  // A damaged file that could not be moved aside, or a file system without hard links: replace
  // the file whole.
  if (WriteFileAtomically(path, identifier + "\n", &error)) return identifier;
  Log::Write("DeviceInfo: could not keep the device identifier (" + error +
             "); using a new one for this run");
  unsaved[path] = identifier;
  return identifier;
}

}  // namespace engine
