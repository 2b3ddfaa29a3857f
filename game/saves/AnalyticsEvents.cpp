#include "game/saves/AnalyticsEvents.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"

namespace cafe {

std::string AnalyticsEvents::GetUniqueUserID() {
  return engine::DeviceModel() + " - " + engine::DeviceUniqueIdentifier();
}

void AnalyticsEvents::MakeAnalyticsEvent(const std::string& EventName,
                                         const std::vector<engine::AnalyticsParameter>& EventParams) {
  engine::Log::Debug("gaming");  // a note per event for whoever reads the debug log
  engine::Analytics::CustomEvent(EventName, EventParams);
}

void AnalyticsEvents::SaveAllPropertiesEvent(const std::vector<std::string>& propertyNames,
                                             const std::vector<int>& propertyValues) {
  // The save-slot store builds both lists together; a mismatch would be a programming slip, so
  // the figures that have no partner are left out rather than read past the end.
  if (propertyNames.size() != propertyValues.size()) {
    engine::Log::Write("AnalyticsEvents: " + std::to_string(propertyNames.size()) + " names but " +
                       std::to_string(propertyValues.size()) + " values; sending the pairs only");
  }
  std::vector<engine::AnalyticsParameter> parameters;
  parameters.push_back({"User", GetUniqueUserID()});
  const size_t count = std::min(propertyNames.size(), propertyValues.size());
  for (size_t i = 0; i < count; ++i) parameters.push_back({propertyNames[i], propertyValues[i]});
  MakeAnalyticsEvent("Save", parameters);
}

}  // namespace cafe
