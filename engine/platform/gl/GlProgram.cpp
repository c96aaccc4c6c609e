/*
 * Compiles two shader stages, links them into a program and sets its uniforms by name. Build
 * cleans up at whichever stage fails and returns an empty program; on success the result owns the
 * GL program. Each Set goes through Location, which asks the driver once per name and then answers
 * from its cache. Call Use first, since the Set calls write to the program in use.
 */
#include "engine/platform/gl/GlProgram.h"

#include <vector>

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the closing zero, so a three-letter log gives 4. With no log it may
  // be 0; one zero byte then yields an empty string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

// Returns 0 on failure, with the driver's log in *log and the shader already deleted.
GLuint Compile(GLenum stage, std::string_view source, std::string* log) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length is passed explicitly because a string_view need not end in a zero byte.
  const GLint length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    *log = InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram GlProgram::Build(std::string_view name, std::string_view vertexSource,
                           std::string_view fragmentSource, std::string* error) {
  std::string log;
  const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, &log);
  if (!vertex) {
    if (error) *error = std::string(name) + " vertex shader: " + log;
    return {};
  }
  const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, &log);
  if (!fragment) {
    // No program has taken the vertex shader yet, so it must be deleted here.
    glDeleteShader(vertex);
    if (error) *error = std::string(name) + " fragment shader: " + log;
    return {};
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  glDeleteShader(vertex);  // flagged; freed with the program
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the program and must be read before the program is deleted.
    if (error) *error = std::string(name) + " link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return {};
  }
  GlProgram result;
  result.program_ = GlHandle<gl_delete::Program>(program);
  return result;
}

GLint GlProgram::Location(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint location = glGetUniformLocation(program_.id(), uniform);
  // A result of -1 is cached too, so a missing uniform is not looked up again on each Set.
  locations_.emplace(uniform, location);
  return location;
}

void GlProgram::Set(const char* uniform, int value) { glUniform1i(Location(uniform), value); }
void GlProgram::Set(const char* uniform, float value) { glUniform1f(Location(uniform), value); }
void GlProgram::Set(const char* uniform, const Vector2& v) {
  glUniform2f(Location(uniform), v.x, v.y);
}
void GlProgram::Set(const char* uniform, const Vector3& v) {
  glUniform3f(Location(uniform), v.x, v.y, v.z);
}
void GlProgram::Set(const char* uniform, const Vector4& v) {
  glUniform4f(Location(uniform), v.x, v.y, v.z, v.w);
}
void GlProgram::Set(const char* uniform, const Color& c) {
  glUniform4f(Location(uniform), c.r, c.g, c.b, c.a);
}
void GlProgram::Set(const char* uniform, const Matrix4x4& m) {
  // GL_FALSE means no transpose: GL reads m.m column by column.
  glUniformMatrix4fv(Location(uniform), 1, GL_FALSE, m.m);
}
