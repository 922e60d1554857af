/*
 * Tells whether an Android permission is held and asks the player for it when it is not. A held
 * permission gives true at once; otherwise a request goes to the bridge and its answer is
 * translated into the game's own enum for the callback.
 */
#include "platform/core/log.h"
#include "platform/devices/android_bridge.h"
#include "shell/utils.h"

namespace rr {

bool Utils::GetAndroidPermission(const std::string& permissionName,
                                 std::function<void(AndroidPermissionStute)> callBack) {
  // The callback is not called on this path, so the caller has to act on the true result itself.
  if (AndroidBridge::HasPermission(permissionName)) {
    Log::Info("已经有这个权限了: " + permissionName);
    return true;
  }
  // The lambda owns the name and the callback, because the caller's arguments may be gone when the
  // answer arrives.
  AndroidBridge::RequestPermission(permissionName,
                                   [permissionName, callBack = std::move(callBack)](PermissionAnswer a) {
                                     switch (a) {
                                       case PermissionAnswer::Granted:
                                         Log::Info(permissionName + " 选择了允许");
                                         if (callBack) callBack(AndroidPermissionStute::Stute_Granted);
                                         break;
                                       case PermissionAnswer::Denied:
                                         Log::Info(permissionName + " 选择了拒绝");
                                         if (callBack) callBack(AndroidPermissionStute::Stute_Denied);
                                         break;
                                       case PermissionAnswer::DeniedAndDontAskAgain:
                                         Log::Info(permissionName + " 选择了拒绝和不再询问");
                                         if (callBack) callBack(AndroidPermissionStute::Stute_DeniedAndNeverAgain);
                                         break;
                                     }
                                   });
  // False means the permission was not held when asked, not that the player refused it.
  return false;
}

}  // namespace rr
