// The analytics service: named custom events with an ordered list of named text and integer
// parameters (the save slot's "Save" event). The game calls Analytics::CustomEvent;
// the event goes to the current sink. Until the program installs a sink, events are dropped
// silently (tests install a MemoryAnalyticsSink; the program a JsonLinesAnalyticsSink writing
// <data dir>/analytics.jsonl).
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, int> value;  // text or integer
  bool operator==(const AnalyticsParameter&) const = default;
};

class AnalyticsSink {
 public:
  virtual ~AnalyticsSink() = default;
  virtual void Send(const std::string& eventName,
                    const std::vector<AnalyticsParameter>& parameters) = 0;  // deliver one event
};

// The service the game uses. Single frame thread: no locking.
class Analytics {
 public:
  static void CustomEvent(const std::string& eventName,
                          const std::vector<AnalyticsParameter>& parameters);  // to the sink
  static void UseSink(std::unique_ptr<AnalyticsSink> sink);  // replace the sink; null drops events
  static AnalyticsSink* CurrentSink();                       // null when events are dropped
};

// Keeps every event in memory, in order (tests read it).
class MemoryAnalyticsSink : public AnalyticsSink {
 public:
  struct Event {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
  };
  void Send(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;
  const std::vector<Event>& Events() const { return events_; }
  void Clear() { events_.clear(); }

 private:
  std::vector<Event> events_;
};

// Appends each event as one JSON line:
//   {"event":"Save","time":"2025-01-31T18:04:05Z","parameters":[{"name":"User","value":"..."},
//    {"name":"Current Day","value":3}]}
// When the file would pass `maxBytes`, it is renamed to "<path>.1" (replacing an older one) and a new
// file is begun, so the two together stay near twice the bound. A failed write logs one line, then
// stays quiet until a write succeeds again.
class JsonLinesAnalyticsSink : public AnalyticsSink {
 public:
  static constexpr uintmax_t kDefaultMaxBytes = 1024 * 1024;
  explicit JsonLinesAnalyticsSink(std::filesystem::path path, uintmax_t maxBytes = kDefaultMaxBytes);
  void Send(const std::string& eventName, const std::vector<AnalyticsParameter>& parameters) override;
  const std::filesystem::path& Path() const { return path_; }

  // the format, pure (tests use these)
  static std::string JsonString(std::string_view text);  // quoted, escaped, always valid UTF-8
  static std::string EventLine(const std::string& eventName,
                               const std::vector<AnalyticsParameter>& parameters,
                               const std::string& time);  // one line, with its "\n"
  static std::string UtcNow();                            // "YYYY-MM-DDTHH:MM:SSZ"

 private:
  std::filesystem::path path_;
  uintmax_t maxBytes_;
  bool failing_ = false;  // the last write failed and was logged
};

}  // namespace engine
