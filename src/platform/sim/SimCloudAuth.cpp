/*
 * Plays out a scripted sign-in: the result is built when the request is made, then Finish updates
 * the session and tells the caller, through the dispatcher if there is one.
 */
#include "platform/sim/SimCloudAuth.h"

#include "platform/MainThreadDispatcher.h"

namespace velmora::sim {

void SimCloudAuth::SignInAnonymously(SignInCompletion done) {
  // Cancelled and failed attempts count too, so a success after one cancelled attempt gets the id
  // "sim-anonymous-2".
  ++signIns_;
  platform::SignInResult result;
  switch (answer_) {
  case SignInAnswer::Ok:
    result.status = platform::SignInStatus::Completed;
    result.isAnonymous = true;
    result.userId = "sim-anonymous-" + std::to_string(signIns_);
    break;
  case SignInAnswer::Cancelled: result.status = platform::SignInStatus::Cancelled; break;
  case SignInAnswer::Error:
    result.status = platform::SignInStatus::Faulted;
    result.error = kRefusedDescription;
    break;
  }
  if (dispatcher_)
    dispatcher_->Post([this, done = std::move(done), result] { Finish(done, result); });
  else
    Finish(done, result);
}

// The session exists from the moment the answer arrives, as the caller then sees it.
void SimCloudAuth::Finish(const SignInCompletion& done, const platform::SignInResult& result) {
  // Set before `done` runs, so a callback that asks SignedIn already sees the session.
  if (result.status == platform::SignInStatus::Completed)
    signedIn_ = true;
  if (done)
    done(result);
}

void SimCloudAuth::SignOut() {
  ++signOuts_;
  signedIn_ = false;
}

} // namespace velmora::sim
