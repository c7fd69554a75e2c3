/*
 * Formats floats and vectors as text for log lines.
 */
#include "ar/LogText.h"

#include <cstdio>
#include <sstream>

namespace velmora {

std::string FloatText(float value) {
  std::ostringstream out;
  // Default stream precision gives six significant digits, so 1234567 prints as "1.23457e+06".
  out << value;
  return out.str();
}

std::string VectorText(const glm::vec3& value) {
  char buffer[96];
  // Output longer than 95 characters is cut, not written past the buffer.
  std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", static_cast<double>(value.x),
                static_cast<double>(value.y), static_cast<double>(value.z));
  return buffer;
}

} // namespace velmora
