/*
 * Compiles and links a vertex and a fragment shader into one program and sets its uniforms by
 * name. Creation stops at the first failure and returns null with a message that names the failing
 * stage, releasing the GL objects made so far. Afterwards a setter looks up the uniform's
 * location, cached after the first request, and writes to the program in use, so Use must come
 * before Set.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/GlApi.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace velmora::render {

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer valid and terminated even when the driver reports a log
    // length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1);
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

} // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Create(const char* vertexSource, const char* fragmentSource,
                                                     std::string& error) {
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vertex)
    return nullptr;
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fragment) {
    glDeleteShader(vertex);
    return nullptr;
  }
  // Owned from here on, so the early return after a failed link deletes the GL program through the
  // destructor.
  std::unique_ptr<ShaderProgram> program(new ShaderProgram());
  program->program_ = glCreateProgram();
  glAttachShader(program->program_, vertex);
  glAttachShader(program->program_, fragment);
  glLinkProgram(program->program_);
  // Attached shaders are only marked for deletion; GL frees them together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program->program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program->program_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    return nullptr;
  }
  return program;
}

ShaderProgram::~ShaderProgram() {
  if (program_)
    glDeleteProgram(program_);
}

void ShaderProgram::Use() const { glUseProgram(program_); }

int ShaderProgram::Location(const char* name) {
  const auto it = locations_.find(name);
  if (it != locations_.end())
    return it->second;
  const int location = glGetUniformLocation(program_, name);
  // A name the program does not use gives -1, which is cached as well. GL ignores writes to -1, so
  // DrawRoom can set uPicture on an untextured program.
  locations_.emplace(name, location);
  return location;
}

void ShaderProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const glm::vec2& value) {
  glUniform2fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec3& value) {
  glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::vec4& value) {
  glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::mat3& value) {
  // GL_FALSE means no transposing: glm stores matrices by column, as GL expects.
  glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::Set(const char* name, const glm::mat4& value) {
  glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace velmora::render
