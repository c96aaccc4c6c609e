#pragma once
// Canvas: a screen-space overlay. The canvas object's RectTransform becomes the root rectangle of
// its UI: it spans the whole screen in canvas units (screen pixels / scaleFactor), so elements laid
// out against the reference resolution keep their proportions on any screen.
//
// scaleFactor matches the screen to the reference resolution (1080 x 1920, portrait) by blending
// width and height logarithmically:
//   scaleFactor = exp(lerp(log(screenWidth / refWidth), log(screenHeight / refHeight), match))
// with match = matchWidthOrHeight in [0, 1] (0: width decides, 1: height decides, 0.5 default).
// A 540 x 960 window gives 0.5; a 1080 x 1080 one gives about 0.75.
//
// A new canvas takes the screen size the UiScreen holds (the window sets it there). Canvases draw
// and receive pointers by increasing sortingOrder (higher on top). A canvas placed below another
// canvas lays out as an ordinary element of that canvas and does not span the screen.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

class RectTransform;

class Canvas : public Behaviour {
 public:
  static constexpr Vector2 kReferenceResolution{1080.0f, 1920.0f};

  // The factor for a screen, reference resolution and match (see above); 1 for degenerate input.
  static float ComputeScaleFactor(const Vector2& screenSize, const Vector2& referenceResolution,
                                  float matchWidthOrHeight);

  float scaleFactor() const { return scaleFactor_; }
  const Vector2& screenSize() const { return screenSize_; }
  // Screen size in pixels. Sizes that are not positive and finite (a minimised window reports 0)
  // are ignored, so the layout keeps the last usable screen.
  void SetScreenSize(float width, float height);
  const Vector2& referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& resolution);
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);  // clamped to [0, 1]
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }

  // The canvas object's RectTransform; null if the object was made with a plain Transform.
  RectTransform* rectTransform() const;
  // True unless another canvas sits above this one in the hierarchy.
  bool isRootCanvas() const;
  // The root canvas this canvas belongs to (itself when it is a root).
  const Canvas& rootCanvas() const;
  // Order among live canvases with the same sortingOrder (the order they became live).
  uint64_t liveOrder() const { return liveOrder_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  friend class UiScreen;
  void ApplyLayout();

  Vector2 screenSize_ = kReferenceResolution;
  Vector2 referenceResolution_ = kReferenceResolution;
  float match_ = 0.5f;
  float scaleFactor_ = 1.0f;
  int sortingOrder_ = 0;
  uint64_t liveOrder_ = 0;
};
