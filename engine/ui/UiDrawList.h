#pragma once
// The UI in drawing order: every live graphic of every live root canvas, canvases by increasing
// sortingOrder, each canvas depth first (a parent before its children, earlier siblings first), so
// later entries are drawn over earlier ones. Elements that cannot be seen are left out: inactive
// objects, disabled graphics, subtrees scaled to zero on x or y.
//
// The raycaster walks the same order (backwards), so what is drawn on top is hit first.

#include <array>
#include <functional>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasGroup.h"

class Canvas;
class Engine;
class Graphic;
class RectTransform;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  RectTransform* rectTransform = nullptr;
  Canvas* canvas = nullptr;            // the root canvas
  std::array<Vector2, 4> corners;      // screen pixels: bottom-left, top-left, top-right, bottom-right
  Rect screenRect;                     // bounds of the corners
  Color color;                         // colour x tint, alpha x the groups' alpha
  CanvasGroupState group;              // what the canvas groups above add up to
  float pixelsPerUnit = 1;             // screen pixels per canvas unit (for font sizes)
  int depth = 0;                       // below the root canvas
};

// What a visit needs: everything for drawing, or only the graphic, its rect, canvas, groups and
// depth (hit testing), which skips the corner, colour and scale computations.
enum class UiItemFields { Drawing, HitTest };

// Calls `visit` for each graphic in drawing order, including fully transparent ones. `visit` must
// not change the hierarchy (collect first, act afterwards).
void ForEachUiGraphic(Engine& engine, const std::function<void(const UiDrawItem&)>& visit,
                      UiItemFields fields = UiItemFields::Drawing);
// The drawing list without fully transparent entries (alpha 0 after groups). `out` is cleared first.
void CollectUiDrawList(Engine& engine, std::vector<UiDrawItem>& out);
