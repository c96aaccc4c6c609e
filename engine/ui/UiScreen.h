#pragma once
// UiScreen: the screen the canvases cover and the list of live canvases. The window reports its
// drawable size here; every live canvas and every canvas created later takes it.

#include <cstdint>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

class Canvas;
class Engine;

class UiScreen : public EngineSystem {
 public:
  explicit UiScreen(Engine& engine);

  const Vector2& screenSize() const { return screenSize_; }
  // Sizes that are not positive and finite are ignored (see Canvas::SetScreenSize).
  void SetScreenSize(float width, float height);

  // Live root canvases by increasing sortingOrder (ties: the order they became live).
  std::vector<Canvas*> RootCanvasesInOrder() const;

  void Add(Canvas& canvas);
  void Remove(Canvas& canvas);

 private:
  Vector2 screenSize_;
  std::vector<Ref<Canvas>> canvases_;
  uint64_t nextLiveOrder_ = 1;
};
