#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class Button;
}

namespace velmora {

// Turns the button on its object into the one that opens this application's page in the system
// settings (bound when it starts).
class AndroidSettingsButton : public engine::Component {
public:
  engine::Ref<engine::Button> button;

protected:
  void OnFirstFrame() override;
};

} // namespace velmora
