#pragma once

#include "core/MonoSingleton.h"

namespace velmora {

// Finds the AR and UI cameras, requests the world-facing camera and keeps the idle countdown.
class CameraManager : public MonoSingleton<CameraManager> {
protected:
  void OnCreated() override {}
};

} // namespace velmora
