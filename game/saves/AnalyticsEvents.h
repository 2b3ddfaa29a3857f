// The café's one analytics event, "Save": sent on every write to a save slot with the device's
// identifier and twelve figures of the slot's progress. A class-level front on the engine's
// analytics service (engine/platform/Analytics.h); it keeps no state. The identifier is the
// device's model name, " - " and the per-installation identifier the engine keeps in the data
// directory (never a hardware serial).
#pragma once

#include <string>
#include <vector>

#include "engine/platform/Analytics.h"

namespace cafe {

class AnalyticsEvents {
 public:
  // the device
  static std::string GetUniqueUserID();  // "<model> - <installation id>", built anew on each call

  // sending
  static void MakeAnalyticsEvent(const std::string& EventName,
                                 const std::vector<engine::AnalyticsParameter>& EventParams);
  static void SaveAllPropertiesEvent(const std::vector<std::string>& propertyNames,
                                     const std::vector<int>& propertyValues);  // the "Save" event
};

}  // namespace cafe
