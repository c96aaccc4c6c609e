/*
 * Holds the recipes for a dirt block and for the debris that takes its place. A block is a root
 * with collider and logic plus separate children for its two models, crack overlay and drop
 * preview, and the controllers on the root are linked to those children and to the block logic.
 * Debris is a set of small bodies at fixed offsets, held still at first, whose burst is tuned by
 * one config shared between both shapes.
 */
#include "content/prefabs/QuarryPrefabs.h"

#include <fmt/format.h>

#include "content/prefabs/Looks.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/crusher/Block.h"
#include "game/crusher/BlockCrackController.h"
#include "game/crusher/BlockSmokeController.h"
#include "game/crusher/BreakableBlock.h"
#include "game/crusher/BreakableBlockConfig.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/GameLayers.h"
#include "game/quarry/PlayGPUINST.h"

namespace prefabs {

namespace {
// Built on the first call and then handed to each block, which saves one config per block. It is
// const because a change made through one block would show in the others.
std::shared_ptr<const CracksConfig> SharedCracks() {
  static const auto config = std::make_shared<const CracksConfig>();
  return config;
}

Color Darker(const Color& c, float factor) { return Color(c.r * factor, c.g * factor, c.b * factor, c.a); }
}  // namespace

Prefab DirtBlock(const BlockTemplateData& data, int layerIndex) {
  // The layer number is used only here, in the name, for example DirtBlock_2; the recipe itself
  // depends on the template data alone.
  return Prefab(fmt::format("DirtBlock_{}", layerIndex), [data](GameObject& root) {
    root.SetLayer(GameLayers::Block);
    root.AddComponent<BoxCollider>();

    GameObject& model = CreateGameObject("Model", &root.transform());
    auto& primary = model.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(data.colour));
    model.AddComponent<PlayGPUINST>();

    GameObject& secondary = CreateGameObject("ModelSecondary", &root.transform());
    // Slightly smaller than the primary cube, so the two models never have faces in the same
    // plane. It also starts inactive, leaving the primary as the one on show.
    secondary.transform().SetLocalScale(Vector3::one * 0.96f);
    auto& secondaryRenderer = secondary.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(Darker(data.colour, 0.85f)));
    secondary.AddComponent<PlayGPUINST>();
    secondary.SetActive(false);

    GameObject& crack = CreateGameObject("Crack", &root.transform());
    // Puts the overlay 0.002 outside each face of the unit cube. At exactly the same size the two
    // surfaces would flicker against each other.
    crack.transform().SetLocalScale(Vector3::one * 1.004f);
    auto& crackRenderer = crack.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Crack());
    crackRenderer.SetCastShadows(false);

    GameObject& preview = CreateGameObject("DropPreview", &root.transform());
    preview.transform().SetLocalScale(Vector3::one * 0.3f);
    preview.AddComponent<MeshRenderer>(PrimitiveType::Gem, looks::Lit(data.colour)).SetCastShadows(false);

    auto& dirt = root.AddComponent<::DirtBlock>();
    dirt.interactionsForDestroy = data.interactionsForDestroy;
    dirt.itemDropChance = data.itemDropChance;
    // The secondary is listed although its object is inactive, so the block logic can reach both
    // renderers.
    dirt.blockRenderers.push_back({&primary, 0, true});
    dirt.blockRenderers.push_back({&secondaryRenderer, 0, false});
    dirt.dropPreviewGO = &preview.transform();
    root.AddComponent<Block>();

    auto& cracks = root.AddComponent<BlockCrackController>();
    cracks.cracksConfig = SharedCracks();
    cracks.tilingRangeData = {0.8f, 1.4f};
    cracks.offsetRangeData = {0.0f, 1.0f};
    cracks.crackRenderer = &crackRenderer;
    cracks._block = &dirt;

    auto& smoke = root.AddComponent<BlockSmokeController>();
    smoke._block = &dirt;
    // One second outlasts the longest particle life in SmokeEffect, 0.9 seconds; keep it above
    // that value if the puff is made longer.
    smoke.smokeDisableDelay = 1.0f;
  });
}

std::shared_ptr<BreakableBlockConfig> DebrisConfig() {
  auto config = std::make_shared<BreakableBlockConfig>();
  // Speed is impulse divided by mass, so these values send a piece off at 1 to 3 units per second.
  config->throwForceData = {0.1f, 0.3f};  // impulses on pieces of 0.1 kg
  config->shrinkProbability = 0.75f;
  config->shrinkDurationData = {0.3f, 0.7f};
  config->shrinkValueData = {0.0f, 0.2f};
  return config;
}

namespace {
// A debris cube of pieces of `pieceScale` at `offsets` (local, within the unit cube).
Prefab Debris(std::string name, Vector3 pieceScale, std::vector<Vector3> offsets,
              std::shared_ptr<BreakableBlockConfig> config) {
  // The offsets are copied into the recipe, but the config is a shared pointer, so editing that
  // object affects the debris of both shapes.
  return Prefab(std::move(name), [pieceScale, offsets, config](GameObject& root) {
    root.SetLayer(GameLayers::Debris);
    auto& debris = root.AddComponent<BreakableBlock>();
    debris.blockConfig = config;
    for (size_t n = 0; n < offsets.size(); ++n) {
      GameObject& piece = CreateGameObject(fmt::format("Piece_{}", n), &root.transform());
      piece.SetLayer(GameLayers::Debris);
      piece.transform().SetLocalPosition(offsets[n]);
      piece.transform().SetLocalScale(pieceScale);
      piece.AddComponent<BoxCollider>();
      piece.AddComponent<MeshRenderer>(PrimitiveType::Cube, looks::Lit(Color::white));
      auto& body = piece.AddComponent<Rigidbody>();
      body.SetMass(0.1f);
      // Pieces start kinematic and without gravity, so they hold the shape of the cube until
      // something releases them.
      body.SetIsKinematic(true);
      body.SetUseGravity(false);
      debris.blockPieces.emplace_back(&body);
    }
  });
}
}  // namespace

std::vector<Prefab> DebrisBlocks(std::shared_ptr<BreakableBlockConfig> config) {
  // Four of the eight corner cubes, no two sharing a face: the burst reads as small cubes flying
  // apart, at half the bodies (every piece is a dynamic box touching the blocks around it).
  std::vector<Vector3> corners;
  for (float x : {-0.25f, 0.25f}) {
    for (float y : {-0.25f, 0.25f}) {
      for (float z : {-0.25f, 0.25f}) {
        // Keeps the corners with an odd number of positive coordinates: (+,+,+), (+,-,-), (-,+,-)
        // and (-,-,+). Cubes that share a face differ in exactly one sign, which flips odd to
        // even, so no two neighbours are both kept.
        if ((x > 0) == ((y > 0) == (z > 0))) corners.emplace_back(x, y, z);
      }
    }
  }
  std::vector<Vector3> columns;
  for (float x : {-0.25f, 0.25f}) {
    for (float z : {-0.25f, 0.25f}) columns.emplace_back(x, 0.0f, z);
  }
  // A width of 0.48 centred at 0.25 spans 0.01 to 0.49, which leaves a gap of 0.02 between
  // neighbours and 0.01 to the cube's edge, so pieces do not start out overlapping. The columns
  // are 0.96 tall and centred, with the same margin above and below.
  return {Debris("DebrisCorners", Vector3::one * 0.48f, corners, config),
          Debris("DebrisColumns", Vector3(0.48f, 0.96f, 0.48f), columns, config)};
}

}  // namespace prefabs
