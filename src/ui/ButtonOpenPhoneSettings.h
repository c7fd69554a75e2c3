#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace velmora::engine {
class Button;
}

namespace velmora {

// Turns the button on its object into the one that opens this application's page in the system
// settings (bound when created).
class ButtonOpenPhoneSettings : public engine::Component {
public:
  engine::Ref<engine::Button> _button;

protected:
  void OnCreated() override;
};

} // namespace velmora
