#include "app/HelpFormatter.h"

#include <map>
#include <string_view>

namespace cafe::app {
namespace {

// The value each option takes, by the option's long name.
const std::map<std::string, std::string, std::less<>>& ValueNames() {
  static const std::map<std::string, std::string, std::less<>> names = {
      {"--seed", "N"},        {"--data-dir", "DIR"},      {"--screenshot", "FILE"}, {"--at", "SECONDS"},
      {"--art-sheet", "FILE"}, {"--sound-sheet", "DIR"},  {"--scene", "N"},         {"--taps", "FILE"},
      {"--trace", "FILE"},     {"--bot-skill", "SKILL"},  {"--window-size", "WxH"}, {"--days", "N"},
      {"--speed", "TIMES"},    {"--report", "FILE"},      {"--record", "FILE"},     {"--replay", "FILE"},
      {"--cafe", "N"},         {"--seeds", "N"},          {"--workers", "N"}};
  return names;
}

}  // namespace

std::string HelpFormatter::make_option_opts(const CLI::Option* option) const {
  if (option->get_type_size() == 0) return "";  // a flag takes no value
  std::string value;
  if (const auto named = ValueNames().find(option->get_name()); named != ValueNames().end()) {
    value = named->second;
  } else {
    // The parser's label is "TYPE:what it checks"; a set of choices is worth showing as it is.
    const std::string label = option->get_type_name();
    const size_t colon = label.find(':');
    const bool choices = colon != std::string::npos && label.compare(colon + 1, 1, "{") == 0;
    value = choices ? label.substr(colon + 1) : label.substr(0, colon);
  }
  const bool list = option->get_expected_max() == CLI::detail::expected_max_vector_size;
  return " " + value + (list ? ",..." : "");
}

}  // namespace cafe::app
