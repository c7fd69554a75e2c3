#pragma once

#include "engine/Component.h"

namespace velmora {

// Signs in anonymously to the cloud services at start and out at quit.
class AuthManager : public engine::Component {};

} // namespace velmora
