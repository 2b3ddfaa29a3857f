#include "engine/platform/DeviceInfo.h"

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

// The stored identifier without its line end, or empty when there is none (or it is damaged).
std::string ReadIdentifier(const std::filesystem::path& path) {
  std::string text;
  // A file far longer than an identifier is damaged; it is not read whole.
  if (ReadWholeFile(path, &text, nullptr, 4096) != ReadResult::OK) return {};
  if (!text.empty() && text.back() == '\n') text.pop_back();
  return IsIdentifier(text) ? text : std::string();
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
  if (std::string stored = ReadIdentifier(path); !stored.empty()) return stored;

  // NOTE: when the folder cannot be written, the identifier made for it is kept for the rest of
  // this run, so every event of one run carries the same one.
  static std::map<std::filesystem::path, std::string> unsaved;
  if (const auto found = unsaved.find(path); found != unsaved.end()) return found->second;

  const std::string identifier = NewIdentifier();
  std::string error;
  std::filesystem::path temporary = path;
  temporary += ".tmp";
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
  // A damaged file, or a file system without hard links: replace the file whole.
  if (WriteFileAtomically(path, identifier + "\n", &error)) return identifier;
  Log::Write("DeviceInfo: could not keep the device identifier (" + error +
             "); using a new one for this run");
  unsaved[path] = identifier;
  return identifier;
}

}  // namespace engine
