#pragma once
// A small scene that exercises every part of the renderer: a floor, coloured cubes, an emissive
// cube, a crack cube, a track strip, a transparent cube, particles and a UI panel with an image
// and a text. Positions are chosen so that each piece has screen area of its own in a 540 x 960
// portrait picture.

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

class Camera;
class Canvas;
class Image;
class Light;
class MeshRenderer;
class ParticleSystem;
class Text;

struct DemoScene {
  static constexpr Color kRed{0.9f, 0.1f, 0.1f, 1.0f};
  static constexpr Color kGreen{0.1f, 0.8f, 0.2f, 1.0f};
  static constexpr Color kBlue{0.1f, 0.25f, 0.95f, 1.0f};
  static constexpr Color kFloor{0.62f, 0.60f, 0.55f, 1.0f};
  static constexpr Color kPanel{0.12f, 0.14f, 0.22f, 1.0f};
  static constexpr Color kBadge{1.0f, 0.6f, 0.1f, 1.0f};
  static constexpr Color kParticles{1.0f, 0.1f, 0.9f, 1.0f};

  Ref<Camera> camera;
  Ref<Light> light;
  Ref<MeshRenderer> floor;
  Ref<MeshRenderer> redCube;
  Ref<MeshRenderer> greenCube;
  Ref<MeshRenderer> blueCube;
  Ref<MeshRenderer> crackCube;
  Ref<ParticleSystem> particles;
  Ref<Canvas> canvas;
  Ref<Image> panel;
  Ref<Image> badge;
  Ref<Text> label;

  // Builds the scene in `engine` and steps one frame so that every component is live.
  static DemoScene Build(Engine& engine);
};
