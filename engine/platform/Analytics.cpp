#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AnalyticsSink>& Sink() {
  static std::unique_ptr<AnalyticsSink> sink;
  return sink;
}

}  // namespace

// ---- the service ----

void Analytics::CustomEvent(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) {
  if (Sink()) Sink()->Send(eventName, parameters);
}

// The previous sink is destroyed here, so a pointer from CurrentSink must not be kept across this
// call. Null turns sending off.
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

namespace {
// NOTE: JSON text is UTF-8; bytes that do not make a well-formed sequence become U+FFFD, so a
// damaged name never makes the whole line unreadable.
std::string Dump(const nlohmann::ordered_json& value) {
  // An indent of -1 puts everything on one line, and newlines inside strings are escaped, so one
  // event stays one line.
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}
}  // namespace

std::string JsonLinesAnalyticsSink::JsonString(std::string_view text) {
  return Dump(std::string(text));
}

std::string JsonLinesAnalyticsSink::EventLine(const std::string& eventName,
                                              const std::vector<AnalyticsParameter>& parameters,
                                              const std::string& time) {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const AnalyticsParameter& parameter : parameters) {
    nlohmann::ordered_json entry = {{"name", parameter.name}};
    // The visit stores the value under its own type, so a number is not written as a quoted
    // string.
    std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
    list.push_back(std::move(entry));
  }
  const nlohmann::ordered_json line = {{"event", eventName}, {"time", time}, {"parameters", std::move(list)}};
  return Dump(line) + "\n";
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
    // NOTE: O_NONBLOCK: a FIFO in the file's place fails at once (no reader) instead of waiting.
    const int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      problem = std::strerror(errno);
    } else {
      // A line torn by an earlier write (a full disk, a file size limit, a kill) is ended first, in
      // the same write, so the next event never joins it.
      std::string text = line;
      char last = '\n';
      if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 &&
          last != '\n')
        text.insert(text.begin(), '\n');
      // One write per line: with O_APPEND a line is never interleaved with another writer's.
      ssize_t written;
      do {
        written = ::write(fd, text.data(), text.size());
      } while (written < 0 && errno == EINTR);
      if (written != static_cast<ssize_t>(text.size())) problem = written < 0 ? std::strerror(errno) : "short write";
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
