/*
 * Draws the whole UI with one draw call per frame. Draw collects the items, has the builder turn
 * them into vertices, streams these into one buffer and refreshes the atlas texture if its
 * contents changed. Init has to succeed first, as Draw returns 0 without a program. Release frees
 * the GL objects but keeps the loaded atlas, and Draw ends with blending off and depth testing on.
 */
#include "engine/platform/UiPass.h"

#include <cstddef>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Shaders.h"
#include "engine/ui/UiScreen.h"

bool UiPass::Init(std::string* error) {
  program_ = GlProgram::Build("ui", shaders::kUiVertex, shaders::kUiFragment, error);
  if (!program_) return false;
  // The atlas outlives Release, so a second Init skips loading the fonts again. A failed load is
  // logged but does not fail Init.
  if (!atlas_.loaded()) {
    std::string fontError;
    if (!atlas_.Load(FontAtlas::DefaultPath(FontStyle::Regular),
                     FontAtlas::DefaultPath(FontStyle::Bold), &fontError)) {
      Debug::LogError("renderer: texts will not show: " + fontError);
    }
  }
  vao_ = MakeVertexArray();
  buffer_ = MakeBuffer();
  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  constexpr GLsizei stride = sizeof(UiVertex);
  const struct {
    GLint size;
    size_t offset;
  } attributes[] = {
      {2, offsetof(UiVertex, x)},     {2, offsetof(UiVertex, localX)}, {4, offsetof(UiVertex, r)},
      {4, offsetof(UiVertex, shape)}, {4, offsetof(UiVertex, fill)},
  };
  for (GLuint i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(i);
    // The vertex array records whichever buffer is bound to GL_ARRAY_BUFFER at this call, so the
    // buffer must be bound beforehand. Attribute locations follow the order of the table.
    glVertexAttribPointer(i, attributes[i].size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(attributes[i].offset));
  }
  glBindVertexArray(0);
  atlasTexture_ = MakeTexture();
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  uploadedRevision_ = 0;
  return true;
}

void UiPass::Release() {
  program_ = GlProgram();
  vao_.reset();
  buffer_.reset();
  atlasTexture_.reset();
  uploadedRevision_ = 0;
}

void UiPass::ApplyScreenSize(Engine& engine, int width, int height) {
  UiScreen& screen = engine.System<UiScreen>();
  const Vector2 size(static_cast<float>(width), static_cast<float>(height));
  if (screen.screenSize() != size) screen.SetScreenSize(size.x, size.y);
}

void UiPass::UploadAtlas() {
  // The bind comes before the early return because the draw that follows samples this texture even
  // when there is nothing to upload.
  glBindTexture(GL_TEXTURE_2D, atlasTexture_.id());
  if (uploadedRevision_ == atlas_.revision()) return;
  // The pixels are one byte each with no padding between rows, whereas GL by default expects rows
  // aligned to 4 bytes.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, FontAtlas::kAtlasSize, FontAtlas::kAtlasSize, 0, GL_RED,
               GL_UNSIGNED_BYTE, atlas_.pixels().data());
  uploadedRevision_ = atlas_.revision();
}

int UiPass::Draw(Engine& engine, int width, int height) {
  if (!program_) return 0;
  CollectUiDrawList(engine, items_);
  vertices_.clear();
  const int quads = builder_.Build(items_, vertices_);
  if (atlas_.full() && !reportedFullAtlas_) {
    reportedFullAtlas_ = true;
    Debug::LogWarning("renderer: the glyph atlas is full; characters not seen before stay blank");
  }
  if (vertices_.empty()) return 0;

  glBindVertexArray(vao_.id());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)),
               vertices_.data(), GL_STREAM_DRAW);
  program_.Use();
  program_.Set("uScreenSize", Vector2(static_cast<float>(width), static_cast<float>(height)));
  program_.Set("uAtlas", 0);
  // UploadAtlas binds to the active unit, so unit 0 has to be selected first to match the sampler
  // value set above.
  glActiveTexture(GL_TEXTURE0);
  UploadAtlas();  // after the layout, which may have baked new glyphs

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage builds up in the target: 0.5 drawn over 0.5 gives
  // 0.5 + 0.5 * 0.5 = 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  return quads;
}
