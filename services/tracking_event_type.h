#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rr {

// The analytics events. Senders pass a member's name; the attribution manager sends the token
// the configuration holds under that name.
enum class TrackingEventType {
  ad,
  ad_analysis,
  Dailyreward,
  Dailytask,
  noads,
  open,
  packb,
  PremiumVIPDaily,
  rateCount,
  stage_end,
  stage_start,
  Switchtopic,
  takePhoto,
  turntable,
  unlockItem,
  UnlockVIP,
  VIPDaily,
  VIPtheme,
  Votecount,
};
inline constexpr int kTrackingEventTypeCount = 19;

const char* TrackingEventTypeName(TrackingEventType t);
// The member whose name is exactly `name` (letter case counts).
std::optional<TrackingEventType> TrackingEventTypeFromName(std::string_view name);

}  // namespace rr
