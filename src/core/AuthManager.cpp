#include "core/AuthManager.h"

#include "engine/World.h"
#include "platform/CloudAuth.h"
#include "platform/Log.h"

#include <string>

namespace velmora {

void AuthManager::OnCreated() { auth = GetWorld().Services().auth.get(); }

void AuthManager::OnFirstFrame() {
  if (!auth)
    return;
  // The completion may come on a worker thread of the cloud services: it only logs, and the log is safe
  // from any thread.
  platform::Log* log = GetWorld().Services().log.get();
  auth->SignInAnonymously([log](const platform::SignInResult& result) {
    if (!log)
      return;
    switch (result.status) {
    case platform::SignInStatus::Cancelled: log->Error("Sign-in canceled."); break;
    case platform::SignInStatus::Faulted:
      log->Error("Sign-in encountered an error.");
      log->Error(result.error);
      break;
    case platform::SignInStatus::Completed:
      log->Info(std::string("Signed in as ") + (result.isAnonymous ? "an anonymous" : "a non-anonymous") +
                " user.");
      break;
    }
  });
}

void AuthManager::OnQuit() {
  if (!auth)
    return;
  auth->SignOut();
  GetWorld().Log().Info("Signing out.");
  auth = nullptr;
}

} // namespace velmora
