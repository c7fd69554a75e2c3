/*
 * Converts one entry of an event's geolocationData list to a record and back, with the same keys
 * in both directions.
 */
#include "events/GeolocationPoint.h"

#include "events/DocumentFields.h"

namespace velmora {

void from_json(const nlohmann::json& json, GeolocationPoint& point) {
  using documents::Read;
  // A bare string or number in the list stops here with a plain message, before any key is looked
  // up.
  documents::RequireObject(json, "a geolocationData entry");
  Read(json, "id", point.id);
  // The list may have any length; each number must fit a float, and an error gives its index, as
  // in location[1].
  Read(json, "location", point.location);
  // This is text, as are movementSmoothing and maxNumberOfLocationUpdates: "12" is read, the
  // number 12 throws.
  Read(json, "altitude", point.altitude);
  Read(json, "altitudeMode", point.altitudeMode);
  Read(json, "name", point.name);
  Read(json, "meshId", point.meshId);
  Read(json, "movementSmoothing", point.movementSmoothing);
  Read(json, "maxNumberOfLocationUpdates", point.maxNumberOfLocationUpdates);
  Read(json, "useMovingAverage", point.useMovingAverage);
  Read(json, "hideObjectUtilItIsPlaced", point.hideObjectUtilItIsPlaced);
}

void to_json(nlohmann::json& json, const GeolocationPoint& point) {
  json = {{"id", point.id},
          {"location", point.location},
          {"altitude", point.altitude},
          {"altitudeMode", point.altitudeMode},
          {"name", point.name},
          {"meshId", point.meshId},
          {"movementSmoothing", point.movementSmoothing},
          {"maxNumberOfLocationUpdates", point.maxNumberOfLocationUpdates},
          {"useMovingAverage", point.useMovingAverage},
          {"hideObjectUtilItIsPlaced", point.hideObjectUtilItIsPlaced}};
}

} // namespace velmora
