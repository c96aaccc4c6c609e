/*
 * Fills an engine with one fixed scene and returns handles to the parts that callers look at.
 * Objects are created between BeginBuild and EndBuild, one step of 0.02 s follows, and the
 * particles are emitted last. The glow, track and glass cubes are part of the picture but get no
 * handle. Two helpers do the repeated work: one makes a cube with a material, the other a UI
 * element under a parent rectangle.
 */
#include "tests/platform/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

MeshRenderer& AddCube(Engine& engine, const char* name, const Vector3& position,
                      std::shared_ptr<Material> material) {
  GameObject& go = engine.CreateObject(name);
  go.transform().SetPosition(position);
  return go.AddComponent<MeshRenderer>(PrimitiveType::Cube, std::move(material));
}

RectTransform& AddElement(Engine& engine, const char* name, RectTransform& parent,
                          const Vector2& anchoredPosition, const Vector2& size) {
  GameObject& go = engine.CreateObjectWith<RectTransform>(name, &parent);
  // The object was created with a RectTransform as its transform, which is what makes this cast
  // valid.
  auto& rect = static_cast<RectTransform&>(go.transform());
  rect.SetAnchoredPosition(anchoredPosition);
  rect.SetSizeDelta(size);
  return rect;
}

}  // namespace

DemoScene DemoScene::Build(Engine& engine) {
  DemoScene scene;
  engine.BeginBuild();

  GameObject& cameraObject = engine.CreateObject("Main Camera");
  cameraObject.SetTag(Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0.0f, 7.0f, -9.0f});
  // LookAt works from the current position, so the position has to be set first.
  cameraObject.transform().LookAt(Vector3(0.0f, 0.0f, 1.0f));
  scene.camera = &cameraObject.AddComponent<Camera>();
  scene.camera->SetBackgroundColor({0.55f, 0.75f, 0.95f, 1.0f});

  GameObject& lightObject = engine.CreateObject("Sun");
  lightObject.transform().SetEulerAngles({55.0f, -35.0f, 0.0f});
  scene.light = &lightObject.AddComponent<Light>(LightType::Directional);
  scene.light->SetShadows(LightShadows::Soft);

  GameObject& floorObject = engine.CreateObject("Floor");
  floorObject.transform().SetLocalScale({2.0f, 1.0f, 2.0f});
  scene.floor = &floorObject.AddComponent<MeshRenderer>(PrimitiveType::Plane,
                                                        Material::Create("Standard", kFloor));

  // Cubes of unit size at y = 0.5 stand on the floor at y = 0.
  scene.redCube = &AddCube(engine, "Red", {-2.2f, 0.5f, 0.5f}, Material::Create("Standard", kRed));
  scene.greenCube =
      &AddCube(engine, "Green", {0.0f, 0.5f, 3.0f}, Material::Create("Standard", kGreen));
  scene.blueCube =
      &AddCube(engine, "Blue", {2.2f, 0.5f, 0.5f}, Material::Create("Standard", kBlue));

  auto glow = Material::Create("Standard", {0.3f, 0.3f, 0.1f, 1.0f});
  // The emission colour shows only while this keyword is on.
  glow->EnableKeyword(Material::kEmissionKeyword);
  glow->SetEmissionColor({0.9f, 0.8f, 0.1f, 1.0f});
  AddCube(engine, "Glow", {-2.5f, 0.5f, 4.5f}, glow);

  auto crack = Material::Create("Crack", {0.85f, 0.8f, 0.7f, 1.0f});
  crack->SetFloat("_ClipThreshold", 0.8f);
  crack->SetVector("_Tiling", {3.0f, 3.0f, 0.0f, 0.0f});
  scene.crackCube = &AddCube(engine, "Crack", {0.0f, 0.75f, -2.5f}, crack);
  // The scale makes the cube 1.5 high, so half its height matches the y of 0.75 above and it rests
  // on the floor.
  scene.crackCube->transform().SetLocalScale({1.5f, 1.5f, 1.5f});

  auto track = Material::Create("Track", {0.3f, 0.3f, 0.35f, 1.0f});
  track->SetMainTextureOffset({0.0f, 0.25f});
  MeshRenderer& trackStrip = AddCube(engine, "Track", {1.8f, 0.1f, 5.5f}, track);
  // A height of 0.2 around y = 0.1 puts the strip on the floor as well.
  trackStrip.transform().SetLocalScale({3.0f, 0.2f, 0.8f});

  auto glass = Material::Create("Standard", {0.2f, 0.9f, 0.9f, 0.45f});
  // The material has to be marked transparent to go with its alpha of 0.45, so that it is blended
  // over what lies behind it.
  glass->SetTransparent(true);
  AddCube(engine, "Glass", {0.9f, 0.5f, -0.6f}, glass);

  GameObject& sparks = engine.CreateObject("Sparks");
  sparks.transform().SetPosition({2.5f, 2.5f, -1.0f});
  scene.particles = &sparks.AddComponent<ParticleSystem>();
  // Nothing plays by itself, the particles have no speed and they live for 100 s. The picture
  // therefore holds just the emitted ones, in place.
  scene.particles->main.playOnAwake = false;
  scene.particles->main.startLifetime = 100.0f;
  scene.particles->main.startSpeed = 0.0f;
  scene.particles->main.startSize = 0.35f;
  scene.particles->main.startColor = kParticles;
  scene.particles->main.simulationSpace = ParticleSystemSimulationSpace::World;
  scene.particles->shape.shapeType = ParticleSystemShapeType::Sphere;
  scene.particles->shape.radius = 0.6f;

  GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
  scene.canvas = &canvasObject.AddComponent<Canvas>();
  auto& canvasRect = static_cast<RectTransform&>(canvasObject.transform());

  RectTransform& panelRect =
      AddElement(engine, "Panel", canvasRect, {0.0f, 0.0f}, {900.0f, 260.0f});
  // Anchor and pivot both move to the top centre. The position is measured between them, so it is
  // set again afterwards: -60 puts the panel's upper edge 60 units below the top of the canvas.
  panelRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  panelRect.SetPivot({0.5f, 1.0f});
  panelRect.SetAnchoredPosition({0.0f, -60.0f});
  scene.panel = &panelRect.gameObject().AddComponent<Image>();
  scene.panel->SetShape(ImageShape::RoundedRectangle);
  scene.panel->SetCornerRadius(40.0f);
  scene.panel->SetColor(kPanel);

  // With centred anchors and pivots the badge spans x = -390 to -210 and the label -170 to 390.
  // That leaves a gap of 40 between them, inside the panel's -450 to 450.
  RectTransform& badgeRect =
      AddElement(engine, "Badge", panelRect, {-300.0f, 0.0f}, {180.0f, 180.0f});
  scene.badge = &badgeRect.gameObject().AddComponent<Image>();
  scene.badge->SetShape(ImageShape::Circle);
  scene.badge->SetColor(kBadge);

  RectTransform& labelRect =
      AddElement(engine, "Label", panelRect, {110.0f, 0.0f}, {560.0f, 200.0f});
  scene.label = &labelRect.gameObject().AddComponent<Text>("Depth 12");
  scene.label->SetFontSize(96);
  scene.label->SetBold(true);
  scene.label->SetColor(Color::white);
  scene.label->SetAlignment(TextAnchor::MiddleLeft);

  engine.EndBuild();
  engine.Step(0.02f);
  // Emitting after the step means the 40 particles have not been aged by it.
  scene.particles->Emit(40);
  return scene;
}
