/*
 * Walks the live root canvases recursively and hands each live graphic to a visitor, carrying the
 * accumulated group state and the depth down the tree. CollectUiDrawList is one such visitor,
 * which keeps the entries that still have alpha. The items hold raw pointers, so they are valid
 * only while the visited objects exist.
 */
#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace {

bool ScaledOutSelf(const Transform& t) {
  const Vector3& s = t.localScale();
  return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}

void Walk(GameObject& go, Canvas& canvas, CanvasGroupState state, int depth, UiItemFields fields,
          const std::function<void(const UiDrawItem&)>& visit) {
  if (!go.activeInHierarchy()) return;
  Transform& t = go.transform();
  if (ScaledOutSelf(t)) return;  // the whole subtree is flattened
  // The state is a by-value parameter, so groups found here affect this object and its descendants
  // but not its siblings.
  for (CanvasGroup* group : go.GetComponents<CanvasGroup>()) {
    if (group->isLive()) state = state.Then(*group);
  }
  // An object without a RectTransform yields no items, yet its children are still walked.
  if (auto* rt = dynamic_cast<RectTransform*>(&t)) {
    for (Graphic* graphic : go.GetComponents<Graphic>()) {
      if (!graphic->isLive()) continue;
      UiDrawItem item;
      item.graphic = graphic;
      item.rectTransform = rt;
      item.canvas = &canvas;
      item.group = state;
      item.depth = depth;
      if (fields == UiItemFields::Drawing) {
        item.corners = rt->ScreenCorners();
        item.screenRect = rt->ScreenRect();
        item.color = graphic->tintedColor();
        // Graphic alpha 0.8 under groups that add up to 0.5 gives 0.4.
        item.color.a *= state.alpha;
        item.pixelsPerUnit = std::fabs(rt->lossyScale().y);
      }
      visit(item);
    }
  }
  for (Transform* child : t.children()) Walk(child->gameObject(), canvas, state, depth + 1, fields, visit);
}

}  // namespace

void ForEachUiGraphic(Engine& engine, const std::function<void(const UiDrawItem&)>& visit,
                      UiItemFields fields) {
  UiScreen* screen = engine.FindSystem<UiScreen>();
  if (!screen) return;
  for (Canvas* canvas : screen->RootCanvasesInOrder()) {
    Walk(canvas->gameObject(), *canvas, CanvasGroupState{}, 0, fields, visit);
  }
}

void CollectUiDrawList(Engine& engine, std::vector<UiDrawItem>& out) {
  out.clear();
  ForEachUiGraphic(engine, [&](const UiDrawItem& item) {
    if (item.color.a > 0) out.push_back(item);
  });
}
