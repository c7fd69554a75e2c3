#pragma once

#include "platform/CloudAuth.h"
#include "platform/sim/DeviceConfig.h"

namespace velmora::platform {
class MainThreadDispatcher;
}

namespace velmora::sim {

// The cloud services' sign-in on the simulated device: every sign-in ends as the device script says
// (completed as an anonymous user, cancelled, or failed with a description). The outcome goes through the
// dispatcher when one is set, so it arrives at a later frame's completion step, as a network answer
// would; without one it is given at once.
class SimCloudAuth final : public platform::CloudAuth {
public:
  static constexpr const char* kRefusedDescription = "The cloud services refused the anonymous sign-in.";

  explicit SimCloudAuth(SignInAnswer answer) : answer_(answer) {}

  void SignInAnonymously(SignInCompletion done) override;
  void SignOut() override;
  bool SignedIn() const override { return signedIn_; }

  void SetDispatcher(platform::MainThreadDispatcher* dispatcher) { dispatcher_ = dispatcher; }
  void SetAnswer(SignInAnswer answer) { answer_ = answer; }
  int SignInCount() const { return signIns_; }
  int SignOutCount() const { return signOuts_; }

private:
  void Finish(const SignInCompletion& done, const platform::SignInResult& result);

  SignInAnswer answer_;
  bool signedIn_ = false;
  int signIns_ = 0;
  int signOuts_ = 0;
  platform::MainThreadDispatcher* dispatcher_ = nullptr;
};

} // namespace velmora::sim
