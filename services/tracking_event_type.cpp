/*
 * Translates analytics events to their names and back through one table indexed by the enum's
 * value.
 */
#include "services/tracking_event_type.h"

#include <array>
#include <cstddef>

namespace rr {

namespace {
// Must follow the enum's order: index 9 is stage_end in both.
constexpr std::array<const char*, kTrackingEventTypeCount> kNames = {
    "ad",        "ad_analysis", "Dailyreward", "Dailytask",   "noads",     "open",      "packb",      "PremiumVIPDaily",
    "rateCount", "stage_end",   "stage_start", "Switchtopic", "takePhoto", "turntable", "unlockItem", "UnlockVIP",
    "VIPDaily",  "VIPtheme",    "Votecount",
};
}  // namespace

const char* TrackingEventTypeName(TrackingEventType t) {
  // A negative value turns into a huge size_t, so the single comparison below rejects both ends.
  size_t i = static_cast<size_t>(t);
  return i < kNames.size() ? kNames[i] : "";
}

std::optional<TrackingEventType> TrackingEventTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i)
    if (name == kNames[i]) return static_cast<TrackingEventType>(i);
  return std::nullopt;
}

}  // namespace rr
