#pragma once

#include <string>

#include "catalogue/ContentRef.h"

namespace velmora {

// One get-involved module of the biography card.
struct GetInvolvedData {
  std::string Header;
  ImageRef LogoImage;
  std::string BodyText;
  std::string Link;
};

} // namespace velmora
