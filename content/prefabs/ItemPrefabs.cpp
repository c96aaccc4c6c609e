/*
 * Holds the recipes for the loot that can end up in a stack: a gem, a gold item and a gold bar
 * with a gold item inside. A shared helper builds the physics body, collider, model and StackItem,
 * and each recipe then marks the item as gem or gold. The bar uses the same helper for its nested
 * item, but holds that item still.
 */
#include "content/prefabs/ItemPrefabs.h"

#include "content/prefabs/Looks.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/crusher/GameLayers.h"
#include "game/stack/GemColourShifter.h"
#include "game/stack/GoldBar.h"
#include "game/stack/StackItem.h"

namespace prefabs {

namespace {
constexpr float kItemSize = 0.4f;
const Color kGold(1.0f, 0.78f, 0.2f);

// A loose stack item: body, collider and a model child of kItemSize.
StackItem& LooseItem(GameObject& root, PrimitiveType mesh, const Color& colour) {
  root.SetLayer(GameLayers::Gem);
  // The size goes into the collider and the model child, while the root keeps a scale of one.
  // Children added to the root are therefore not shrunk along with the model.
  root.AddComponent<BoxCollider>().SetSize(Vector3::one * kItemSize);
  auto& body = root.AddComponent<Rigidbody>();
  body.SetMass(0.3f);
  body.SetDrag(0.5f);
  GameObject& model = CreateGameObject("Model", &root.transform());
  model.transform().SetLocalScale(Vector3::one * kItemSize);
  model.AddComponent<MeshRenderer>(mesh, looks::Lit(colour));
  return root.AddComponent<StackItem>();
}
}  // namespace

Prefab Gem() {
  return Prefab("Gem", [](GameObject& root) {
    StackItem& item = LooseItem(root, PrimitiveType::Gem, Color(0.3f, 0.8f, 1.0f));
    auto& shifter = root.AddComponent<GemColourShifter>();
    shifter.hData = {0.45f, 0.6f, 0.0f};
    shifter.sData = {0.55f, 0.9f, 0.8f};
    shifter.vData = {1.0f, 1.0f, 0.0f};
    // Points to the shifter on this same root. The gold items get no GemColourShifter, so they set
    // _isColourShifter to false instead.
    item.colourShifter = &shifter;
    item._typeItem = TypeItem::Gem;
  });
}

Prefab GoldItem() {
  return Prefab("GoldItem", [](GameObject& root) {
    StackItem& item = LooseItem(root, PrimitiveType::Cube, kGold);
    item._isGold = true;
    item._isColourShifter = false;
    item._typeItem = TypeItem::Gold;
  });
}

Prefab GoldBar() {
  return Prefab("GoldBar", [](GameObject& root) {
    GameObject& model = CreateGameObject("Model", &root.transform());
    model.transform().SetLocalScale({0.5f, 0.2f, 0.25f});
    model.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(kGold));

    GameObject& beam = CreateGameObject("Beam", &root.transform());
    beam.transform().SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});  // emit upwards
    auto& particles = beam.AddComponent<ParticleSystem>();
    particles.main.playOnAwake = false;
    particles.main.startLifetime = 1.2f;
    particles.main.startSpeed = 2.0f;
    particles.main.startSize = 0.15f;
    particles.main.startColor = Color(1.0f, 0.9f, 0.5f, 0.8f);
    // At 12 particles a second that live 1.2 seconds, about 14 are alive at once, and at speed 2
    // each rises about 2.4 units.
    particles.emission.rateOverTime = 12.0f;
    particles.shape.angle = 3.0f;
    particles.shape.radius = 0.1f;

    GameObject& item = CreateGameObject("GoldItem", &root.transform());
    StackItem& stackItem = LooseItem(item, PrimitiveType::Cube, kGold);
    // These three settings repeat those of GoldItem(), so a change to what counts as gold has to
    // be made in both places.
    stackItem._isGold = true;
    stackItem._isColourShifter = false;
    stackItem._typeItem = TypeItem::Gold;
    // LooseItem returns only the StackItem, so the body it added has to be looked up. Kinematic
    // and without gravity, the item stays in place under the bar instead of dropping away.
    if (auto* body = item.GetComponent<Rigidbody>()) {
      body->SetIsKinematic(true);
      body->SetUseGravity(false);
    }

    // Comes last because it takes pointers to the beam, item and model made above. They are
    // children of the same root, so each copy of the bar has its own set.
    auto& bar = root.AddComponent<::GoldBar>();
    bar.positionOffset = {0.0f, 0.2f, 0.0f};
    bar.cameraPosition = {0.0f, -0.6f, 2.0f};
    bar.cameraRotation = {20.0f, 30.0f, 0.0f};
    bar.cameraPositionOffset = {-0.8f, 1.2f, 0.0f};
    bar.beamPS = &particles;
    bar.cameraTransitionDelay = 0.1f;
    bar.cameraTransitionDuration = 0.5f;
    bar.cameraOffsetDelay = 0.3f;
    bar.cameraOffsetDuration = 0.4f;
    bar._stackItem = &stackItem;
    bar._model = &model.transform();
  });
}

}  // namespace prefabs
