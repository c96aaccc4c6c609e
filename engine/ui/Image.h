#pragma once
// Image: a flat-coloured shape filling its rectangle (there are no sprites). A Filled image draws
// only fillAmount of its shape, for progress bars and radial timers.

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

enum class ImageShape { Rectangle, RoundedRectangle, Circle, Ring };
enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Where the fill starts. Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: any.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  Image() : Graphic(true) {}

  ImageShape shape() const { return shape_; }
  void SetShape(ImageShape shape);
  // Corner radius of a RoundedRectangle, in canvas units.
  float cornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius);  // at least 0
  // Thickness of a Ring as a fraction of its radius, in (0, 1].
  float ringThickness() const { return ringThickness_; }
  void SetRingThickness(float thickness);

  ImageType type() const { return type_; }
  void SetType(ImageType type);
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method);
  FillOrigin fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin);
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  // Radial fills turn clockwise unless this is false.
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise);
  // Draw the shape square (centred in the rectangle) rather than stretched to it.
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool value);

  // Where the shape is drawn within `rect` (the element's rectangle): `rect` itself, or the largest
  // centred square when preserveAspect is set.
  Rect ShapeRect(const Rect& rect) const;
  // The part of `shapeRect` that a linear fill covers: all of it for a Simple image or a radial
  // fill, the fillAmount share from the fill origin for horizontal and vertical fills.
  Rect FilledRect(const Rect& shapeRect) const;
  // The drawn share of a radial fill as an arc: start angle in degrees (counter-clockwise from +x)
  // and the signed sweep (negative = clockwise). The whole circle for other images.
  void RadialArc(float& startDegrees, float& sweepDegrees) const;

 private:
  ImageShape shape_ = ImageShape::Rectangle;
  float cornerRadius_ = 16.0f;
  float ringThickness_ = 0.2f;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Left;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool preserveAspect_ = false;
};
