#pragma once
// UiPass: every live canvas over the scene, in drawing order (UiDrawList), as one blended draw
// with the font atlas bound. The fonts load when the pass starts; without them images still draw
// and texts are left out (the reason goes to the log once).

#include <string>
#include <vector>

#include "engine/platform/FontAtlas.h"
#include "engine/platform/UiGeometry.h"
#include "engine/platform/gl/GlHandle.h"
#include "engine/platform/gl/GlProgram.h"
#include "engine/ui/UiDrawList.h"

class Engine;

class UiPass {
 public:
  bool Init(std::string* error);
  void Release();

  // Tells the canvases the size of the screen they cover.
  static void ApplyScreenSize(Engine& engine, int width, int height);
  // Draws the UI into the bound framebuffer of `width` x `height` pixels; returns the quad count.
  int Draw(Engine& engine, int width, int height);

  FontAtlas& atlas() { return atlas_; }

 private:
  void UploadAtlas();

  GlProgram program_;
  GlVertexArray vao_;
  GlBuffer buffer_;
  GlTexture atlasTexture_;
  uint64_t uploadedRevision_ = 0;
  bool reportedFullAtlas_ = false;
  FontAtlas atlas_;
  UiGeometryBuilder builder_{atlas_};
  std::vector<UiDrawItem> items_;
  std::vector<UiVertex> vertices_;
};
