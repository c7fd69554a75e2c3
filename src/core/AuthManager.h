#pragma once

#include "engine/Component.h"

namespace velmora::platform {
class CloudAuth;
}

namespace velmora {

// Signs in anonymously to the cloud services at start and out at quit. Nothing waits for the outcome:
// it is only logged, and the cloud database relies on the session being there.
class AuthManager : public engine::Component {
public:
  // The cloud services' default authentication; null when the device offers none, and after quit.
  platform::CloudAuth* auth = nullptr;

protected:
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnQuit() override;
};

} // namespace velmora
