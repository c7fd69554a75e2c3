/*
 * Maps each cloud anchor outcome to fixed text whose views stay valid for the program's lifetime,
 * since they point at string literals.
 */
#include "platform/CloudAnchors.h"

namespace velmora::platform {

std::string_view ToString(CloudAnchorState state) {
  // Without a default case, compilers can warn when a new enumerator has no text.
  switch (state) {
  case CloudAnchorState::Success: return "Success";
  case CloudAnchorState::ErrorInternal: return "ErrorInternal";
  case CloudAnchorState::ErrorNotAuthorized: return "ErrorNotAuthorized";
  case CloudAnchorState::ErrorResourceExhausted: return "ErrorResourceExhausted";
  case CloudAnchorState::ErrorHostingDatastoreProcessing: return "ErrorHostingDatastoreProcessing";
  case CloudAnchorState::ErrorHostingServiceUnavailable: return "ErrorHostingServiceUnavailable";
  case CloudAnchorState::ErrorResolvingServiceUnavailable: return "ErrorResolvingServiceUnavailable";
  case CloudAnchorState::ErrorCloudIdNotFound: return "ErrorCloudIdNotFound";
  case CloudAnchorState::ErrorTimeout: return "ErrorTimeout";
  }
  // Reached only by a value outside the enumerators, such as a cast 9; falling off the end would
  // be undefined.
  return "ErrorInternal";
}

} // namespace velmora::platform
