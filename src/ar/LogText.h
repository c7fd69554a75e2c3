#pragma once

#include <glm/vec3.hpp>

#include <string>

namespace velmora {

// Numbers as the monument log lines print them: a float in its shortest form ("0.25", "2") and a vector
// as "(x, y, z)" with two decimals.
std::string FloatText(float value);
std::string VectorText(const glm::vec3& value);

} // namespace velmora
