/*
 * Passes the component's enabled state and reset requests to the world's AR provider; without a
 * provider these calls do nothing.
 */
#include "engine/ar/ARSession.h"

#include "engine/World.h"
#include "engine/ar/ARFrameDriver.h"
#include "platform/ARProvider.h"

namespace velmora::engine {

void ARSession::OnCreated() { ARFrameDriver::Of(GetWorld()); }

void ARSession::OnEnabled() {
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->SetSessionEnabled(true);
}

void ARSession::OnDisabled() {
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->SetSessionEnabled(false);
}

void ARSession::Reset() {
  if (auto* ar = ARFrameDriver::Provider(GetWorld()))
    ar->ResetSession();
}

} // namespace velmora::engine
