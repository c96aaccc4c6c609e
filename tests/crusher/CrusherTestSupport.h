#pragma once
// Scene pieces shared by the crusher tests: dirt blocks as the quarry builds them, a bus journal,
// and an item that records its interaction attempts.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"
#include "game/crusher/Block.h"
#include "game/crusher/DirtBlock.h"
#include "game/crusher/GameJoystick.h"
#include "game/crusher/GameLayers.h"
#include "game/crusher/InteractableItemBase.h"
#include "game/framework/events/EventController.h"

namespace crusher_test {

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;

// A dirt block the way the quarry builds one: a unit cube with a collider, one renderer whose
// material is the block material, a Block handle bound at `level`.
struct DirtBlockSpec {
  Vector3 position = Vector3::zero;
  int32_t level = 0;
  int32_t interactionsForDestroy = 3;
  bool destructible = true;
  float itemDropChance = 0.0f;
  Color colour = Color(0.6f, 0.4f, 0.2f, 1.0f);
};

inline DirtBlock& MakeDirtBlock(Engine& engine, const std::string& name, const DirtBlockSpec& params = {}) {
  engine.BeginBuild();
  GameObject& go = engine.CreateObject(name);
  go.SetLayer(GameLayers::Block);
  go.transform().SetPosition(params.position);
  go.AddComponent<BoxCollider>();
  GameObject& model = engine.CreateObject(name + "/Model", &go.transform());
  auto& renderer = model.AddComponent<MeshRenderer>(PrimitiveType::Cube,
                                                    Material::Create("Standard", params.colour));
  auto& dirt = go.AddComponent<DirtBlock>();
  dirt.interactionsForDestroy = params.interactionsForDestroy;
  dirt.itemDropChance = params.itemDropChance;
  dirt.blockRenderers.push_back({&renderer, 0, true});
  go.AddComponent<Block>();
  engine.EndBuild();
  go.GetComponent<Block>()->SetLevelCube(params.level);
  if (params.destructible) dirt.SetDestructability(true);
  return dirt;
}

// Writes "<event>" or "<event>:<payload>" for every raise of the listened bus events.
class BusJournal {
 public:
  explicit BusJournal(std::vector<std::string>& lines) : lines_(&lines) {}

  void Listen(ObservedEventType type, const std::string& name) {
    std::vector<std::string>* lines = lines_;
    EventController::AddListener(type, Ovek_EventHandler::HandlerType([lines, name](const std::any& arg) {
      if (const auto* b = std::any_cast<bool>(&arg)) {
        lines->push_back(name + ":" + (*b ? "true" : "false"));
      } else if (const auto* v = std::any_cast<Vector2>(&arg)) {
        lines->push_back(name + ":" + std::to_string(v->x) + "," + std::to_string(v->y));
      } else {
        lines->push_back(name);
      }
    }));
  }

 private:
  std::vector<std::string>* lines_;
};

// An item that records every attempt (its level and game time) and is destroyed by attempt
// number `attemptsToDestroy`.
class ProbeItem : public InteractableItemBase {
 public:
  int attemptsToDestroy = 1000;
  std::vector<int32_t> levels;
  std::vector<float> times;
  std::vector<std::string>* journal = nullptr;

  bool TryInteract(int32_t levelPlayer) override {
    levels.push_back(levelPlayer);
    times.push_back(Time::time());
    Note("attempt");
    return static_cast<int>(levels.size()) >= attemptsToDestroy;
  }
  void TryDisableSelf() override {
    Note("disable");
    InteractableItemBase::TryDisableSelf();
  }
  int attempts() const { return static_cast<int>(levels.size()); }

 private:
  void Note(const std::string& line) {
    if (journal) journal->push_back(line);
  }
};

// An on-screen stick whose touch area covers a 540 x 960 screen (canvas scale 0.5); its background
// is 200 canvas units across (a radius of 50 pixels) around screen (270, 230). Not yet started.
struct StickUi {
  static constexpr float kRadiusPixels = 50;
  static constexpr Vector2 kCentre{270, 230};

  GameJoystick* stick = nullptr;
  RectTransform* background = nullptr;
  RectTransform* handle = nullptr;
};

inline RectTransform& MakeCentredRect(Engine& engine, const std::string& name, RectTransform& parent,
                                      Vector2 position, Vector2 size) {
  GameObject& go = engine.CreateObjectWith<RectTransform>(name, &parent);
  auto& rt = static_cast<RectTransform&>(go.transform());
  rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt.SetSizeDelta(size);
  rt.SetAnchoredPosition(position);
  return rt;
}

inline StickUi MakeStickUi(Engine& engine, JoystickType type = JoystickType::Fixed) {
  engine.System<UiScreen>().SetScreenSize(540, 960);
  GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
  auto& canvas = canvasObject.AddComponent<Canvas>();
  RectTransform& area = MakeCentredRect(engine, "Stick", *canvas.rectTransform(), {0, 0}, {0, 0});
  area.SetAnchors(Vector2::zero, Vector2::one);
  area.gameObject().AddComponent<Image>().SetColor(Color::clear);
  StickUi ui;
  ui.background = &MakeCentredRect(engine, "Background", area, {0, -500}, {200, 200});
  ui.background->gameObject().AddComponent<Image>();
  ui.handle = &MakeCentredRect(engine, "Handle", *ui.background, {0, 0}, {80, 80});
  ui.handle->gameObject().AddComponent<Image>();
  ui.stick = &area.gameObject().AddComponent<GameJoystick>(type);
  ui.stick->SetBackground(ui.background);
  ui.stick->SetHandle(ui.handle);
  return ui;
}

}  // namespace crusher_test
