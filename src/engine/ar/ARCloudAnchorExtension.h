#pragma once

#include "engine/Component.h"

namespace velmora::engine {

// The AR framework's cloud-anchor extension of a session object.
class ARCloudAnchorExtension : public Component {};

} // namespace velmora::engine
