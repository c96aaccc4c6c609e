#pragma once
// TweenerCore: a tween of one value (float, vectors, colour, rotation) through a TweenAccess,
// along a straight (or spherical) path, a jump, a punch, a shake, or as an additive change.

#include "engine/tween/internal/TweenAccess.h"
#include "engine/tween/internal/TweenCore.h"

enum class TweenShape : uint8_t {
  Lerp,      // start -> end (slerp for rotations)
  Jump,      // start -> end with hops upward (y)
  Punch,     // start + punch * fading swing, back at start
  Shake,     // start + fading random offset, back at start
  Additive,  // adds the change of 0 -> end to whatever the value is
};

struct ShapeParams {
  float power = 0;       // jump height
  int count = 1;         // jumps, punch swings, shake legs
  float elasticity = 1;  // punch
  float randomness = 90; // shake, degrees
  uint32_t seed = 0;     // shake
};

class TweenerCore final : public TweenCore {
 public:
  TweenerCore() : TweenCore(false) {}

  TweenAccess access;
  TweenShape shape = TweenShape::Lerp;
  ShapeParams params;
  uint8_t mask = kMaskAll;
  bool relative = false;
  Vector4 endInput;  // as given; the end value is settled at startup
  Vector4 start;
  Vector4 end;

  // Swaps the ends now (see Tween::From); false when the shape has no end to swap.
  bool MakeFrom(bool relativeFrom);
  void Clear() override;

 protected:
  void Startup() override;
  bool Render(int64_t fromLoop, int64_t toLoop, double local, uint64_t stamp) override;
  void RewindContent() override;

 private:
  // end from endInput and the start value
  Vector4 SettledEnd(const Vector4& from) const;
  void Apply(float eased, int64_t loop);
  void Write(const Vector4& value);

  bool from_ = false;
  Vector4 applied_;  // additive: the part already added
};
