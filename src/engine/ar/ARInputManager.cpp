/*
 * Registers this component with the world's AR frame driver on creation and removes it on
 * destruction.
 */
#include "engine/ar/ARInputManager.h"

#include "engine/ar/ARFrameDriver.h"

namespace velmora::engine {

void ARInputManager::OnCreated() { ARFrameDriver::Of(GetWorld()).Add(this); }
void ARInputManager::OnDestroyed() { ARFrameDriver::Of(GetWorld()).Remove(this); }

} // namespace velmora::engine
