/*
 * Packs drawn sprites into group files with a tab-separated index, and reads them back by name.
 * Writing compresses a sprite's runs, appends them to its group's bytes in memory and notes the
 * offset and sizes in the index. Opening parses and checks the index alone; a group file is
 * touched only when a picture is asked for, through Bytes, then Packed, then Read. Writer and
 * reader share the order of the ten index fields, so a change to one side must be made on the
 * other.
 */
#include "game/art/ArtAtlas.h"

#include <SDL.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/PackedPicture.h"

namespace cafe::art {
namespace {

// First field of the index's first line, which Open compares exactly. It must hold no tab, or the
// line would split into too many fields.
constexpr const char* kHeader = "catcafe art atlas";
constexpr int kLargest = 1 << 14;  // pixels a side: anything larger is a damaged index

// With no slash, find gives npos and substr returns the whole name, so "bin" is its own first
// part.
std::string FirstPart(const std::string& name) {
  return name.substr(0, name.find('/'));
}

std::string SecondPart(const std::string& name) {
  const size_t first = name.find('/');
  if (first == std::string::npos) return "";
  // When there is no second slash, npos less the small offset is still a huge count, which substr
  // cuts at the end of the name. "room/1/floor" and "room/1" both give "1".
  return name.substr(first + 1, name.find('/', first + 1) - first - 1);
}

// A picture's runs (PackedPicture's, straight RGBA), as little-endian words compressed by zlib.
std::vector<uint8_t> Compress(const std::vector<uint32_t>& runs, std::string* error) {
  const uLong size = static_cast<uLong>(runs.size() * sizeof(uint32_t));
  uLongf packed = compressBound(size);
  std::vector<uint8_t> bytes(packed);
  // `packed` goes in as the buffer's capacity and comes out as the bytes really used, which is why
  // the buffer is trimmed to it below.
  if (compress2(bytes.data(), &packed, reinterpret_cast<const Bytef*>(runs.data()), size, Z_BEST_COMPRESSION) != Z_OK) {
    *error = "zlib cannot compress it";
    // Even no input makes a non-empty zlib stream, so an empty result can stand for failure;
    // WriteAtlas relies on this.
    return {};
  }
  bytes.resize(packed);
  return bytes;
}

std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));  // reads back as the same float
  return text;
}

// The whole text must be one number: "12x", an empty field, a leading space or an out-of-range
// value is refused, as is a minus sign when T is unsigned.
template <class T>
bool Parse(const std::string& text, T& value) {
  const char* end = text.data() + text.size();
  const auto [stop, failure] = std::from_chars(text.data(), end, value);
  return failure == std::errc() && stop == end;
}

// An empty field between two tabs is kept, but one after the last tab is lost: "a\tb\t" gives two
// fields, and an empty line gives none.
std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

// Keeps a file named by the index inside the atlas folder: no slash can pass, nor a leading dot,
// so "../x" is refused. Capitals and underscores are refused too, so a new group name from
// AtlasGroup must keep to these characters or Open rejects the index.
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

// Screens under "ui" get groups of their own, while the other ui sprites stay together:
// "ui/title/0" goes to "title", "ui/panel" to "ui". Names without a special case fall back to the
// family, so "clock/hand" goes to "day".
std::string AtlasGroup(const std::string& name) {
  const std::string first = FirstPart(name);
  const std::string second = SecondPart(name);
  if (first == "room") return "room-" + second;
  if (first == "cat") return "cat-" + second;  // a cat kind's looks come in together
  if (first == "ui" && (second == "title" || second == "pause" || second == "shop" || second == "end")) return second;
  return ArtFamily(name);
}

// The names must be distinct, since Open refuses an index that repeats one. The stamp must be
// non-empty and free of tabs and newlines, or the header line does not read back as two fields.
bool WriteAtlas(const std::filesystem::path& folder, const std::vector<std::string>& names,
                const std::function<engine::Sprite(const std::string&)>& draw, const std::string& stamp,
                std::string* error) {
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  std::filesystem::remove(folder / kAtlasIndex, failure);  // an atlas half rewritten is never read
  // The group files of an earlier atlas (this form's, or the PNG files of older builds) go, so a
  // group no longer drawn is not installed or packed with the rest.
  for (const auto& file : std::filesystem::directory_iterator(folder, failure)) {
    const std::string extension = file.path().extension().string();
    if (file.is_regular_file(failure) && (extension == ".runs" || extension == ".pngs"))
      std::filesystem::remove(file.path(), failure);
  }
  std::map<std::string, std::vector<uint8_t>> groups;  // file name -> its pictures, one after another
  std::string index = std::string(kHeader) + "\t" + stamp + "\n";
  for (const std::string& name : names) {
    const engine::Sprite sprite = draw(name);
    // A tab or newline in a name would shift the fields or split the line when the index is read.
    if (sprite.image.Empty() || name.find_first_of("\t\n") != std::string::npos) {
      *error = "cannot keep the sprite " + name;
      return false;
    }
    std::string why;
    const engine::PackedPicture picture = engine::PackedPicture::Pack(sprite.image, SDL_PIXELFORMAT_RGBA32);
    const std::vector<uint32_t>& runs = picture.Runs();
    const std::vector<uint8_t> packed = Compress(runs, &why);
    if (packed.empty()) {
      *error = "cannot compress the sprite " + name + ": " + why;
      return false;
    }
    const std::string file = AtlasGroup(name) + ".runs";
    std::vector<uint8_t>& bytes = groups[file];
    // The offset is the group's size before this picture is appended, so this must come before the
    // insert. With streams of 300 and 120 bytes in one group, the offsets are 0 and 300.
    index += name + "\t" + file + "\t" + std::to_string(bytes.size()) + "\t" + std::to_string(packed.size()) + "\t" +
             std::to_string(runs.size()) + "\t" + std::to_string(sprite.image.width) + "\t" +
             std::to_string(sprite.image.height) + "\t" + Number(sprite.pivot.x) + "\t" + Number(sprite.pivot.y) +
             "\t" + Number(sprite.pixelsPerUnit) + "\n";
    bytes.insert(bytes.end(), packed.begin(), packed.end());
  }
  // The index goes last, so an atlas cut short by a failed build is refused as missing.
  auto write = [&](const std::filesystem::path& path, const char* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data, static_cast<std::streamsize>(size));
    // A failed open or write leaves the stream in a failed state, so this one test covers those as
    // well as the flush.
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
    // Runs are pairs of a count and a pixel, hence an even number of words. At worst each pixel is
    // a run of its own, so a 4 x 3 picture has at most 24 words; the limit also bounds what Packed
    // allocates.
    if (f.size() != 10 || !PlainFileName(f[1]) || !Parse(f[2], entry.offset) || !Parse(f[3], entry.bytes) ||
        !Parse(f[4], entry.runs) || !Parse(f[5], entry.width) || !Parse(f[6], entry.height) ||
        !Parse(f[7], entry.pivotX) || !Parse(f[8], entry.pivotY) || !Parse(f[9], entry.pixelsPerUnit) ||
        entry.width <= 0 || entry.height <= 0 || entry.width > kLargest || entry.height > kLargest ||
        entry.runs % 2 != 0 || entry.runs > 2 * size_t{static_cast<uint32_t>(entry.width)} * entry.height) {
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

std::optional<std::vector<uint8_t>> Atlas::Bytes(const std::string& name, std::string* error) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) {
    *error = "not in the atlas";
    return std::nullopt;
  }
  const Entry& entry = found->second;
  std::ifstream in(folder_ / entry.file, std::ios::binary);
  std::vector<uint8_t> bytes(entry.bytes);
  in.seekg(static_cast<std::streamoff>(entry.offset));
  // A file that did not open or a failed seek makes the read fail too, and so does a file with
  // fewer bytes than the entry promises.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    *error = entry.file + " is missing or cut short";
    return std::nullopt;
  }
  return bytes;
}

engine::PackedPicture Atlas::Packed(const std::string& name, uint32_t format, std::string* error) const {
  const std::optional<std::vector<uint8_t>> bytes = Bytes(name, error);
  if (!bytes) return {};
  // The lookup cannot throw here, because Bytes has already found the same name.
  const Entry& entry = entries_.at(name);
  std::vector<uint32_t> runs(entry.runs);
  uLongf size = static_cast<uLongf>(runs.size() * sizeof(uint32_t));
  // `size` enters as the room available and returns as the bytes inflated. A valid stream that is
  // shorter than the index says still yields Z_OK, so the size is compared as well.
  const bool whole = uncompress(reinterpret_cast<Bytef*>(runs.data()), &size, bytes->data(),
                                static_cast<uLong>(bytes->size())) == Z_OK &&
                     size == runs.size() * sizeof(uint32_t);
  engine::PackedPicture packed =
      whole ? engine::PackedPicture::FromRuns(entry.width, entry.height, std::move(runs), format) : engine::PackedPicture();
  if (packed.Empty()) *error = entry.file + ": the picture of " + name + " is damaged";
  return packed;
}

// The image has its width and height but no pixels; Read fills them in.
std::optional<engine::Sprite> Atlas::Sized(const std::string& name) const {
  const auto found = entries_.find(name);
  if (found == entries_.end()) return std::nullopt;
  const Entry& entry = found->second;
  engine::Sprite sprite;
  sprite.name = name;
  sprite.image.width = entry.width;
  sprite.image.height = entry.height;
  sprite.pivot = {entry.pivotX, entry.pivotY};
  sprite.pixelsPerUnit = entry.pixelsPerUnit;
  return sprite;
}

std::optional<engine::Sprite> Atlas::Read(const std::string& name, std::string* error) const {
  std::optional<engine::Sprite> sprite = Sized(name);
  if (!sprite) {
    *error = "not in the atlas";
    return std::nullopt;
  }
  const engine::PackedPicture packed = Packed(name, SDL_PIXELFORMAT_RGBA32, error);
  // Packed has already put the reason in `error`.
  if (packed.Empty()) return std::nullopt;
  // RGBA32's words hold the bytes R, G, B, A in memory: the image's own order.
  const std::vector<uint32_t> pixels = packed.Unpack();
  // Four bytes for each unpacked word: 12 words become 48 bytes.
  sprite->image.rgba.resize(pixels.size() * sizeof(uint32_t));
  std::memcpy(sprite->image.rgba.data(), pixels.data(), sprite->image.rgba.size());
  return sprite;
}

}  // namespace cafe::art
