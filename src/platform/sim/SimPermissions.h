#pragma once

#include "platform/Permissions.h"

#include <deque>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::sim {

class SimFocus;

// Permissions of the simulated device. A request for an undecided permission shows the system dialog,
// which stays up until the script answers it; requests made meanwhile wait behind it (a second request for
// the same permission joins the one shown). While a dialog is up the application has lost focus, as on a
// phone; it regains it when the last dialog is answered.
//
// Results go through the dispatcher when one is set (they then run at the next frame's completion step),
// otherwise straight to the callback.
class SimPermissions final : public platform::Permissions {
public:
  using PermissionMap = std::map<std::string, platform::PermissionState, std::less<>>;

  // `focus` may be null: dialogs then take no focus.
  SimPermissions(PermissionMap initial, SimFocus* focus);

  bool HasPermission(std::string_view name) const override;
  bool ShouldShowRationale(std::string_view name) const override;
  void RequestPermission(std::string_view name, RequestCallback callback) override;

  // A permission never mentioned is ShouldAsk.
  platform::PermissionState State(std::string_view name) const;
  // As the user would in the system settings; a dialog already up stays up.
  void Set(std::string_view name, platform::PermissionState state);
  // The permission whose dialog is up, if any.
  std::optional<std::string> PendingRequest() const;
  // The user's answer to the dialog that is up. ShouldAsk means "refused, but ask me again". False when no
  // dialog is up.
  bool AnswerPendingRequest(platform::PermissionState answer);

  void SetDispatcher(platform::MainThreadDispatcher* dispatcher) { dispatcher_ = dispatcher; }
  void SetDialogsTakeFocus(bool takeFocus) { dialogsTakeFocus_ = takeFocus; }

private:
  struct Dialog {
    std::string name;
    std::vector<RequestCallback> callbacks;
  };

  void Deliver(RequestCallback callback, platform::PermissionState result);
  void QueueFocus(bool focused);

  PermissionMap states_;
  std::set<std::string, std::less<>> refusedOnce_;
  std::deque<Dialog> dialogs_;
  SimFocus* focus_ = nullptr;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
  bool dialogsTakeFocus_ = true;
};

} // namespace velmora::sim
