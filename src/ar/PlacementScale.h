#pragma once

namespace velmora {

// The uniform scale of the placement indicator at a distance (metres) from the AR camera: small close
// by so the whole monument stays in view, life size from 3 m on.
float PlacementScaleForDistance(float distance);

} // namespace velmora
