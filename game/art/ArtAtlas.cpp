#include "game/art/ArtAtlas.h"

#include <png.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace cafe::art {
namespace {

constexpr const char* kHeader = "catcafe art atlas";

std::string FirstPart(const std::string& name) {
  return name.substr(0, name.find('/'));
}

std::string SecondPart(const std::string& name) {
  const size_t first = name.find('/');
  if (first == std::string::npos) return "";
  return name.substr(first + 1, name.find('/', first + 1) - first - 1);
}

bool Opaque(const engine::Image& image) {
  for (size_t i = 3; i < image.rgba.size(); i += 4) {
    if (image.rgba[i] != 255) return false;
  }
  return true;
}

// The picture as a PNG in memory: RGB when every pixel is opaque, else RGBA.
std::vector<uint8_t> EncodePng(const engine::Image& image, std::string* error) {
  const bool opaque = Opaque(image);
  std::vector<uint8_t> rgb;
  if (opaque) {
    rgb.reserve(image.rgba.size() / 4 * 3);
    for (size_t i = 0; i < image.rgba.size(); i += 4) rgb.insert(rgb.end(), &image.rgba[i], &image.rgba[i] + 3);
  }
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = opaque ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
  const void* pixels = opaque ? static_cast<const void*>(rgb.data()) : image.rgba.data();
  png_alloc_size_t size = 0;
  std::vector<uint8_t> bytes;
  if (png_image_write_get_memory_size(png, size, 0, pixels, 0, nullptr)) {
    bytes.resize(size);
    if (png_image_write_to_memory(&png, bytes.data(), &size, 0, pixels, 0, nullptr)) {
      bytes.resize(size);
      return bytes;
    }
  }
  *error = png.message;
  png_image_free(&png);
  return {};
}

engine::Image DecodePng(const std::vector<uint8_t>& bytes, std::string* error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  engine::Image image;
  if (png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) {
    png.format = PNG_FORMAT_RGBA;
    engine::Image read(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, read.rgba.data(), 0, nullptr)) return read;
  }
  *error = png.message;
  png_image_free(&png);
  return image;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));  // reads back as the same float
  return text;
}

template <class T>
bool Parse(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

bool PlainFileName(const std::string& file) {
  if (file.empty() || file[0] == '.') return false;
  for (char c : file) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
  }
  return true;
}

}  // namespace

std::string ArtFamily(const std::string& name) {
  const std::string first = name.substr(0, name.find('/'));
  if (first == "table" || first == "chair") return "furniture";
  if (first == "counter" || first == "bell" || first == "ticket" || first == "bin") return "kitchen";
  if (first == "sign" || first == "clock") return "day";
  if (first == "bubble" || first == "effect") return "effects";
  if (first == "waiter" || first == "skates") return "waiter";
  return first;
}

std::string AtlasGroup(const std::string& name) {
  const std::string first = FirstPart(name);
  const std::string second = SecondPart(name);
  if (first == "room") return "room-" + second;
  if (first == "cat") return "cat-" + second;  // a cat kind's looks come in together
  if (first == "ui" && (second == "title" || second == "pause" || second == "shop" || second == "end")) return second;
  return ArtFamily(name);
}

bool WriteAtlas(const std::filesystem::path& folder, const std::vector<std::string>& names,
                const std::function<engine::Sprite(const std::string&)>& draw, const std::string& stamp,
                std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  std::filesystem::remove(folder / kAtlasIndex, failure);  // an atlas half rewritten is never read
  std::map<std::string, std::vector<uint8_t>> groups;  // file name -> its pictures, one after another
  std::string index = std::string(kHeader) + "\t" + stamp + "\n";
  for (const std::string& name : names) {
    const engine::Sprite sprite = draw(name);
    if (sprite.image.Empty() || name.find_first_of("\t\n") != std::string::npos) {
      *error = "cannot keep the sprite " + name;
      return false;
    }
    std::string why;
    const std::vector<uint8_t> png = EncodePng(sprite.image, &why);
    if (png.empty()) {
      *error = "cannot compress the sprite " + name + ": " + why;
      return false;
    }
    const std::string file = AtlasGroup(name) + ".pngs";
    std::vector<uint8_t>& bytes = groups[file];
    index += name + "\t" + file + "\t" + std::to_string(bytes.size()) + "\t" + std::to_string(png.size()) + "\t" +
             Number(sprite.pivot.x) + "\t" + Number(sprite.pivot.y) + "\t" + Number(sprite.pixelsPerUnit) + "\n";
    bytes.insert(bytes.end(), png.begin(), png.end());
  }
  // The index goes last, so an atlas cut short by a failed build is refused as missing.
  auto write = [&](const std::filesystem::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    if (out.flush()) return true;
    *error = "cannot write " + path.string();
    return false;
  };
  for (const auto& [file, bytes] : groups) {
    if (!write(folder / file, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return false;
  }
  return write(folder / kAtlasIndex, index.data(), index.size());
}

std::optional<Atlas> Atlas::Open(const std::filesystem::path& folder, const std::string& stamp,
                                 std::string* error) {
  const std::filesystem::path path = folder / kAtlasIndex;
  std::ifstream in(path);
  if (!in) {
    *error = "no art atlas at " + path.string();
    return std::nullopt;
  }
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = Fields(line);
  if (header.size() != 2 || header[0] != kHeader) {
    *error = "the art atlas " + path.string() + " is not one";
    return std::nullopt;
  }
  if (header[1] != stamp) {
    *error = "the art atlas " + path.string() + " was drawn by another build of the art (" + header[1] +
             ", this program's is " + stamp + ")";
    return std::nullopt;
  }
  Atlas atlas;
  atlas.folder_ = folder;
  for (int number = 2; std::getline(in, line); ++number) {
    const std::vector<std::string> f = Fields(line);
    Entry entry;
    if (f.size() != 7 || !PlainFileName(f[1]) || !Parse(f[2], entry.offset) || !Parse(f[3], entry.bytes) ||
        !Parse(f[4], entry.pivotX) || !Parse(f[5], entry.pivotY) || !Parse(f[6], entry.pixelsPerUnit)) {
      *error = "the art atlas " + path.string() + " is damaged at line " + std::to_string(number);
      return std::nullopt;
    }
    entry.file = f[1];
    if (!atlas.entries_.emplace(f[0], std::move(entry)).second) {
      *error = "the art atlas " + path.string() + " names " + f[0] + " twice, at line " + std::to_string(number);
      return std::nullopt;
    }
    atlas.names_.push_back(f[0]);
  }
  return atlas;
}

std::optional<std::vector<uint8_t>> Atlas::Bytes(const std::string& name, size_t most, std::string* error) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    *error = "not in the atlas";
    return std::nullopt;
  }
  const Entry& entry = found->second;
  std::ifstream in(folder_ / entry.file, std::ios::binary);
  std::vector<uint8_t> bytes(std::min(entry.bytes, most));
  in.seekg(static_cast<std::streamoff>(entry.offset));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    *error = entry.file + " is missing or cut short";
    return std::nullopt;
  }
  return bytes;
}

std::optional<engine::Sprite> Atlas::Read(const std::string& name, std::string* error) const {
  const std::optional<std::vector<uint8_t>> bytes = Bytes(name, SIZE_MAX, error);
  if (!bytes) return std::nullopt;
  const Entry& entry = entries_.at(name);
  engine::Sprite sprite;
  sprite.image = DecodePng(*bytes, error);
  if (sprite.image.Empty()) {
    *error = entry.file + ": " + *error;
    return std::nullopt;
  }
  sprite.name = name;
  sprite.pivot = {entry.pivotX, entry.pivotY};
  sprite.pixelsPerUnit = entry.pixelsPerUnit;
  return sprite;
}

std::optional<engine::Sprite> Atlas::ReadLater(const std::string& name, std::string* error) const {
  // A PNG's width and height are the first two numbers of its header chunk, bytes 16 to 23.
  const std::optional<std::vector<uint8_t>> head = Bytes(name, 24, error);
  if (!head) return std::nullopt;
  auto number = [&](size_t at) {
    return static_cast<int>(uint32_t{(*head)[at]} << 24 | uint32_t{(*head)[at + 1]} << 16 |
                            uint32_t{(*head)[at + 2]} << 8 | uint32_t{(*head)[at + 3]});
  };
  const int width = head->size() == 24 ? number(16) : 0, height = head->size() == 24 ? number(20) : 0;
  if (width <= 0 || height <= 0 || width > 1 << 14 || height > 1 << 14) {
    *error = entries_.at(name).file + ": the picture's header is damaged";
    return std::nullopt;
  }
  const Entry& entry = entries_.at(name);
  engine::Sprite sprite;
  sprite.name = name;
  sprite.image.width = width;
  sprite.image.height = height;
  sprite.pivot = {entry.pivotX, entry.pivotY};
  sprite.pixelsPerUnit = entry.pixelsPerUnit;
  sprite.loadPixels = [this, name] {
    std::string why;
    std::optional<engine::Sprite> read = Read(name, &why);
    if (!read) engine::Log::Write("Art: the atlas picture of " + name + " is refused (" + why + ")");
    return read ? std::move(read->image) : engine::Image();
  };
  return sprite;
}

}  // namespace cafe::art
