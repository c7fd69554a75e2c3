/*
 * Keeps a state for each permission and a queue of dialogs, the front one being on screen. A
 * request is answered at once when the state is decided; otherwise its callback waits in a dialog
 * until AnswerPendingRequest takes that dialog off the queue. Focus is queued as lost when the
 * queue stops being empty and as regained when it empties again.
 */
#include "platform/sim/SimPermissions.h"

#include "platform/MainThreadDispatcher.h"
#include "platform/sim/SimFocus.h"

#include <algorithm>

namespace velmora::sim {

using platform::PermissionState;

SimPermissions::SimPermissions(PermissionMap initial, SimFocus* focus)
    : states_(std::move(initial)), focus_(focus) {}

PermissionState SimPermissions::State(std::string_view name) const {
  auto it = states_.find(name);
  return it == states_.end() ? PermissionState::ShouldAsk : it->second;
}

bool SimPermissions::HasPermission(std::string_view name) const {
  return State(name) == PermissionState::Granted;
}

bool SimPermissions::ShouldShowRationale(std::string_view name) const {
  return State(name) == PermissionState::ShouldAsk && refusedOnce_.find(name) != refusedOnce_.end();
}

void SimPermissions::RequestPermission(std::string_view name, RequestCallback callback) {
  // Set can decide a permission whose dialog is still up: later requests then get that state at
  // once, while callbacks already in the dialog wait for its answer.
  PermissionState state = State(name);
  if (state != PermissionState::ShouldAsk) {
    Deliver(std::move(callback), state);
    return;
  }
  auto shown =
      std::find_if(dialogs_.begin(), dialogs_.end(), [&](const Dialog& d) { return d.name == name; });
  if (shown != dialogs_.end()) {
    shown->callbacks.push_back(std::move(callback));
    return;
  }
  // Only the first dialog takes focus. With two queued, one loss is queued here and one return
  // after the second answer.
  if (dialogs_.empty()) {
    QueueFocus(false);
  }
  dialogs_.push_back({std::string(name), {}});
  dialogs_.back().callbacks.push_back(std::move(callback));
}

void SimPermissions::Set(std::string_view name, PermissionState state) {
  states_[std::string(name)] = state;
  // The system settings reset the "refused once" memory along with the permission.
  if (auto it = refusedOnce_.find(name); it != refusedOnce_.end()) {
    refusedOnce_.erase(it);
  }
}

std::optional<std::string> SimPermissions::PendingRequest() const {
  if (dialogs_.empty()) {
    return std::nullopt;
  }
  return dialogs_.front().name;
}

bool SimPermissions::AnswerPendingRequest(PermissionState answer) {
  if (dialogs_.empty()) {
    return false;
  }
  // The dialog leaves the queue and its answer is stored before any callback runs. Without a
  // dispatcher callbacks run right here, and one that makes a new request must find the new state
  // and may change the queue.
  Dialog dialog = std::move(dialogs_.front());
  dialogs_.pop_front();
  states_[dialog.name] = answer;
  if (answer == PermissionState::ShouldAsk) {
    refusedOnce_.insert(dialog.name);
  } else if (auto it = refusedOnce_.find(dialog.name); it != refusedOnce_.end()) {
    refusedOnce_.erase(it);
  }
  if (dialogs_.empty()) {
    QueueFocus(true);
  }
  for (auto& callback : dialog.callbacks) {
    Deliver(std::move(callback), answer);
  }
  return true;
}

void SimPermissions::Deliver(RequestCallback callback, PermissionState result) {
  if (!callback) {
    return;
  }
  if (dispatcher_ != nullptr) {
    dispatcher_->Post([callback = std::move(callback), result] { callback(result); });
  } else {
    callback(result);
  }
}

void SimPermissions::QueueFocus(bool focused) {
  if (dialogsTakeFocus_ && focus_ != nullptr) {
    focus_->Queue(focused);
  }
}

} // namespace velmora::sim
