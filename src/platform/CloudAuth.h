#pragma once

#include <functional>
#include <string>

namespace velmora::platform {

// How a sign-in ended.
enum class SignInStatus { Completed, Cancelled, Faulted };

struct SignInResult {
  SignInStatus status = SignInStatus::Faulted;
  bool isAnonymous = false; // of the signed-in user, when completed
  std::string userId;       // when completed
  std::string error;        // the failure's description, when faulted
};

// The cloud services' authentication: the session the document database and the file store rely on.
class CloudAuth {
public:
  using SignInCompletion = std::function<void(const SignInResult&)>;

  virtual ~CloudAuth() = default;

  // Returns at once; `done` runs exactly once. It may run on a worker thread of the cloud services, so
  // it must not touch application state.
  virtual void SignInAnonymously(SignInCompletion done) = 0;
  virtual void SignOut() = 0;
  virtual bool SignedIn() const = 0;
};

} // namespace velmora::platform
