#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AnalyticsSink>& Sink() {
  static std::unique_ptr<AnalyticsSink> sink;
  return sink;
}

// Length of the well-formed UTF-8 sequence at text[i], or 0 if the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  size_t length = 0;
  uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, lowest = 0x10000;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  uint32_t code = lead & (0x3F >> (length - 1));
  for (size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i + k) & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}
}  // namespace

// ---- the service ----

void Analytics::CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
  if (Sink()) Sink()->Send(eventName, parameters);
}

void Analytics::UseSink(std::unique_ptr<AnalyticsSink> sink) {
  Sink() = std::move(sink);
}

AnalyticsSink* Analytics::CurrentSink() {
  return Sink().get();
}

void MemoryAnalyticsSink::Send(const std::string& eventName,
                               const std::vector<AnalyticsParameter>& parameters) {
  events_.push_back({eventName, parameters});
}

// ---- the JSON lines file ----

JsonLinesAnalyticsSink::JsonLinesAnalyticsSink(std::filesystem::path path, uintmax_t maxBytes)
    : path_(std::move(path)), maxBytes_(maxBytes) {}

std::string JsonLinesAnalyticsSink::JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        default:
          if (c < 0x20 || c == 0x7F) {
            out += "\\u00";
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
          } else {
            out.push_back(static_cast<char>(c));
          }
      }
      ++i;
      continue;
    }
    // NOTE: JSON text is UTF-8; a byte that does not start a well-formed sequence becomes U+FFFD.
    const size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
      out += "\\ufffd";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  out.push_back('"');
  return out;
}

std::string JsonLinesAnalyticsSink::EventLine(const std::string& eventName,
                                              const std::vector<AnalyticsParameter>& parameters,
                                              const std::string& time) {
  std::string line =
      "{\"event\":" + JsonString(eventName) + ",\"time\":" + JsonString(time) + ",\"parameters\":[";
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) line.push_back(',');
    line += "{\"name\":" + JsonString(parameters[i].name) + ",\"value\":";
    if (const auto* text = std::get_if<std::string>(&parameters[i].value)) {
      line += JsonString(*text);
    } else {
      line += std::to_string(std::get<int>(parameters[i].value));
    }
    line.push_back('}');
  }
  line += "]}\n";
  return line;
}

std::string JsonLinesAnalyticsSink::UtcNow() {
  char stamp[32];
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return stamp;
}

void JsonLinesAnalyticsSink::Send(const std::string& eventName,
                                  const std::vector<AnalyticsParameter>& parameters) {
  const std::string line = EventLine(eventName, parameters, UtcNow());
  std::string problem;
  struct stat info {};
  if (::stat(path_.c_str(), &info) == 0 && info.st_size > 0 &&
      static_cast<uintmax_t>(info.st_size) + line.size() > maxBytes_) {
    std::filesystem::path older = path_;
    older += ".1";
    if (::rename(path_.c_str(), older.c_str()) != 0) {
      problem = "could not rename it to " + older.string() + ": " + std::strerror(errno);
    }
  }
  if (problem.empty()) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
      problem = std::strerror(errno);
    } else {
      // One write per line: with O_APPEND a line is never interleaved with another writer's.
      ssize_t written;
      do {
        written = ::write(fd, line.data(), line.size());
      } while (written < 0 && errno == EINTR);
      if (written != static_cast<ssize_t>(line.size())) {
        problem = written < 0 ? std::strerror(errno) : "short write";
        // NOTE: a short write leaves part of a line; end it so the next event starts a clean line.
        if (written > 0) (void)!::write(fd, "\n", 1);
      }
      ::close(fd);
    }
  }
  if (!problem.empty()) {
    if (!failing_) {
      Log::Write("Analytics: could not write the event \"" + eventName + "\" to " + path_.string() + " (" +
                 problem + "); events are dropped until writing works");
    }
    failing_ = true;
    return;
  }
  failing_ = false;
}

}  // namespace engine
