/*
 * Copies a frame's instances into one GL buffer and points vertex attributes at a chosen position
 * in it. Upload() has to run before BindAttributes(), because it creates the buffer and fills it.
 * The attribute setup is recorded in the bound vertex array, so the mesh's array must be bound
 * first and the setup repeated for each range drawn.
 */
#include "engine/platform/InstanceStream.h"

#include <cstddef>

void InstanceStream::Upload(const std::vector<MeshInstance>& instances) {
  if (!buffer_) buffer_ = MakeBuffer();
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  const size_t bytes = instances.size() * sizeof(MeshInstance);
  // Grows by half plus 64, so 100 instances reserve room for 214 and small increases keep the same
  // size. Capacity does not shrink until Release().
  if (instances.size() > capacity_) capacity_ = instances.size() + instances.size() / 2 + 64;
  // Fresh storage every frame, so the driver need not wait for draws still reading the old one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_ * sizeof(MeshInstance)), nullptr,
               GL_STREAM_DRAW);
  if (bytes > 0)
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void InstanceStream::BindAttributes(uint32_t first) const {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.id());
  constexpr GLsizei stride = sizeof(MeshInstance);
  // The starting instance is folded into the byte offsets, so the draw itself counts from instance
  // 0. An instance is 128 bytes, so first = 10 starts at byte 1280.
  const size_t base = static_cast<size_t>(first) * sizeof(MeshInstance);
  // A matrix attribute takes four slots of four floats, so the model fills attributes 3 to 6.
  const size_t offsets[8] = {
      offsetof(MeshInstance, model),
      offsetof(MeshInstance, model) + 4 * sizeof(float),
      offsetof(MeshInstance, model) + 8 * sizeof(float),
      offsetof(MeshInstance, model) + 12 * sizeof(float),
      offsetof(MeshInstance, color),
      offsetof(MeshInstance, emission),
      offsetof(MeshInstance, params),
      offsetof(MeshInstance, uvTransform),
  };
  for (GLuint i = 0; i < 8; ++i) {
    const GLuint attribute = kFirstAttribute + i;
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(base + offsets[i]));
    // A divisor of 1 advances the attribute once per instance, not once per vertex.
    glVertexAttribDivisor(attribute, 1);
  }
}
