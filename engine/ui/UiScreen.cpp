/*
 * Holds the screen size and weak-style references to canvases, pushing each accepted size to the
 * registered canvases and sorting the root ones on request.
 */
#include "engine/ui/UiScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

UiScreen::UiScreen(Engine& /*engine*/) : screenSize_(Canvas::kReferenceResolution) {}

void UiScreen::SetScreenSize(float width, float height) {
  if (!(std::isfinite(width) && std::isfinite(height) && width > 0 && height > 0)) return;
  screenSize_ = Vector2(width, height);
  // Iterates over a copy, so a canvas that registers or leaves while resizing cannot invalidate
  // the loop.
  const std::vector<Ref<Canvas>> canvases = canvases_;
  for (const Ref<Canvas>& canvas : canvases) {
    if (Canvas* c = canvas.get()) c->SetScreenSize(width, height);
  }
}

std::vector<Canvas*> UiScreen::RootCanvasesInOrder() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& canvas : canvases_) {
    Canvas* c = canvas.get();
    if (c && c->isLive() && c->isRootCanvas()) roots.push_back(c);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->liveOrder() < b->liveOrder();
  });
  return roots;
}

void UiScreen::Add(Canvas& canvas) {
  // Removing first prevents duplicates; a canvas added again gets a new number and sorts last
  // among equal sortingOrder values.
  Remove(canvas);
  canvas.liveOrder_ = nextLiveOrder_++;
  canvases_.emplace_back(&canvas);
}

void UiScreen::Remove(Canvas& canvas) {
  // References whose canvas is gone are swept out here too.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.get() == &canvas || !c.get(); });
}
