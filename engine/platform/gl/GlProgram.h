#pragma once
// GlProgram: a linked vertex + fragment shader program with cached uniform locations.

#include <epoxy/gl.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/platform/gl/GlHandle.h"

class GlProgram {
 public:
  GlProgram() = default;
  // Compiles and links; on failure returns an empty program and puts the driver's log in `error`,
  // prefixed with `name` and the failing stage.
  static GlProgram Build(std::string_view name, std::string_view vertexSource,
                         std::string_view fragmentSource, std::string* error);

  explicit operator bool() const { return static_cast<bool>(program_); }
  GLuint id() const { return program_.id(); }
  void Use() const { glUseProgram(program_.id()); }

  // -1 when the uniform does not exist (or was optimised away); setting it is then a no-op.
  GLint Location(const char* uniform);
  void Set(const char* uniform, int value);
  void Set(const char* uniform, float value);
  void Set(const char* uniform, const Vector2& value);
  void Set(const char* uniform, const Vector3& value);
  void Set(const char* uniform, const Vector4& value);
  void Set(const char* uniform, const Color& value);
  void Set(const char* uniform, const Matrix4x4& value);

 private:
  GlHandle<gl_delete::Program> program_;
  std::unordered_map<std::string, GLint> locations_;
};
