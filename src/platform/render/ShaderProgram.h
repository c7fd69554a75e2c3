#pragma once

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <map>
#include <memory>
#include <string>

namespace velmora::render {

// A linked GLSL program with cached uniform locations. Needs a current context for its whole life.
class ShaderProgram {
public:
  // nullptr with the compiler's message.
  static std::unique_ptr<ShaderProgram> Create(const char* vertexSource, const char* fragmentSource,
                                               std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  void Set(const char* name, int value);
  void Set(const char* name, float value);
  void Set(const char* name, const glm::vec2& value);
  void Set(const char* name, const glm::vec3& value);
  void Set(const char* name, const glm::vec4& value);
  void Set(const char* name, const glm::mat3& value);
  void Set(const char* name, const glm::mat4& value);

private:
  ShaderProgram() = default;
  int Location(const char* name);

  unsigned program_ = 0;
  std::map<std::string, int, std::less<>> locations_;
};

} // namespace velmora::render
