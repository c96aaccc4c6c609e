#pragma once
// Light: a light source shining along its transform's +Z. The renderer lights the scene with the
// first live directional light (RenderRegistry::mainLight()).

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

class Light : public Behaviour {
 public:
  explicit Light(LightType type = LightType::Directional) : type_(type) {}

  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity < 0.0f ? 0.0f : intensity; }
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }
  bool castsShadows() const { return shadows_ != LightShadows::None; }
  // Reach of point and spot lights, and the spot's full cone angle in degrees.
  float range() const { return range_; }
  void SetRange(float range) { range_ = range < 0.0f ? 0.0f : range; }
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees) { spotAngle_ = degrees; }

  // The direction the light travels in world space (its transform's forward).
  Vector3 direction() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_;
  Color color_ = Color::white;
  float intensity_ = 1.0f;
  LightShadows shadows_ = LightShadows::None;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
};
