#pragma once

#include <string>

#include "catalogue/ContentRef.h"

namespace velmora {

// One entry of a reading, listening or watching list. An empty link means the entry has no link; the
// QR code may be empty.
struct ExtendKnowlegeData {
  std::string title;
  std::string description;
  ImageRef cover;
  std::string link;
  ImageRef qrCode;
};

} // namespace velmora
