/*
 * Applies a scenario step to the simulated device: a handler sets the new state first and then
 * calls Step(), so the step runs with the change in place; a handler that fails returns its reason
 * without stepping.
 */
#include "DeviceSteps.h"

#include "StepContext.h"
#include "platform/Permissions.h"
#include "platform/sim/SimDevice.h"
#include "platform/sim/SimFocus.h"
#include "platform/sim/SimNetwork.h"
#include "platform/sim/SimPermissions.h"

#include <nlohmann/json.hpp>

namespace velmora::runner::steps {

using nlohmann::json;

bool Focus(StepContext& run, const json& body, const json&, std::string&) {
  run.Device().Focus().Queue(body.get<bool>());
  run.Step();
  return true;
}

bool Permission(StepContext& run, const json& body, const json&, std::string& failure) {
  // Entries take effect one after another. If the second has an unknown state, the first stays set
  // and Step() is not called.
  for (const auto& [name, value] : body.items()) {
    const auto state = platform::ParsePermissionState(value.get<std::string>());
    if (!state) {
      failure = "unknown permission state " + value.dump();
      return false;
    }
    run.Device().Permissions().Set(name, *state);
  }
  run.Step();
  return true;
}

bool AnswerPermissionRequest(StepContext& run, const json& body, const json&, std::string& failure) {
  const auto state = platform::ParsePermissionState(body.get<std::string>());
  if (!state) {
    failure = "unknown permission state " + body.dump();
    return false;
  }
  // The state is parsed before this call, so a misspelled one leaves the pending request
  // unanswered.
  if (!run.Device().Permissions().AnswerPendingRequest(*state)) {
    failure = "no permission dialog is pending";
    return false;
  }
  run.Step();
  return true;
}

bool Network(StepContext& run, const json& body, const json&, std::string&) {
  run.Device().Network().SetReachable(body.get<bool>());
  run.Step();
  return true;
}

} // namespace velmora::runner::steps
