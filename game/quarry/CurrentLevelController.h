#pragma once
// CurrentLevelController: the level scene's controller. On creation it clears the event bus,
// loads the saved level position and destroyed-block counters, has the generator build the
// quarry, makes the saved layer destructible (the next one shows below it) and shows the level
// number. Each disabled block of the current layer is dropped from its layer; when fewer than 1 %
// of the layer's blocks remain the next layer opens (QuarryLevelCleared, LevelUped), and after the
// last layer LevelWon is raised. BlockDestroyed follows every disabled block and moves the
// progress (LevelProgressChanged). The position is saved at each layer clear and at the win.
//
// Components that register bus listeners on creation must be created after this one.

#include <any>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/crusher/Block.h"
#include "game/crusher/DirtBlock.h"
#include "game/framework/ISaving.h"
#include "game/quarry/QuarryControllerState.h"

class QuarryBlockGenerator;
class UIController;

class CurrentLevelController : public Behaviour, public ISaving {
 public:
  static constexpr std::string_view DESTROYED_BLOCK_COUNT_PREFS_KEY = "Blocks_Destroyed";
  static constexpr std::string_view QUARRY_CONTROLLER_STATE_PREFS_KEY = "QuarryControllerState";

  // Raised after a layer is cleared.
  Event<> LevelUped;

  // ---- scene settings ----
  float completionRateForPoint = 0.8f;  // remaining-block hint settings
  float pointCooldown = 5.0f;
  Ref<QuarryBlockGenerator> _blockGenerator;
  Ref<UIController> uiController;

  int32_t totalBlockCount = 0;         // denominator of the level progress
  int32_t currentLevelBlockCount = 0;  // blocks destroyed since the scene was created
  float lastInteractionTime = 0.0f;    // engine time of the last destroyed block

  LevelProgressControllerState progressControllerState;
  QuarryControllerState quarryControllerState;

  // Raised each time a next layer has been activated.
  Event<> OnQuarryInitialized;

  int32_t CurrentLevelIndex() const { return quarryControllerState.level; }
  int32_t GetCurrentLevel() const { return _currentLevel; }
  int32_t GetTotalBlockCount() const { return _totalCountBlock; }
  int32_t LayerCount() const { return static_cast<int32_t>(_parentBlocks.size()); }
  // The blocks of layer `layer` still standing (empty outside the layers).
  const std::vector<Ref<Block>>& BlocksOfLayer(int32_t layer) const;

  // A block of the current layer was disabled (each block's OnItemDisabled calls this). A block
  // that is not in the current layer's list is not counted.
  void DestructionBlock(DirtBlock* block);
  // The first standing, destructible block of the current layer, or none.
  Block* GetNextAvailableBlock() const;
  // Blocks destroyed in this scene over the generator's grid cells (0 without cells).
  float GetCurrentLevelCompletionRate() const;

  void SaveData() override;
  void LoadData() override;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  static constexpr int32_t _offsetProgressForNextLayer = 1;  // percent of the layer still standing

  void PrepareCurrentLevel();
  void ActivateNextLevel();
  void AnnounceLeftPlay(const std::vector<Ref<Block>>& leftovers);
  void PublishProgress();
  int32_t LayerChildCount(int32_t layer) const;
  bool HasLayer(int32_t layer) const { return layer >= 0 && layer < LayerCount(); }

  void OnBlockDestroyed(const std::any& arg);
  void OnQuarryLevelCleared(const std::any& arg);
  void OnLevelWon(const std::any& arg);
  void OnLevelStarted(const std::any& arg);

  int32_t _currentLevel = 0;
  int32_t _totalCountBlock = 0;
  std::vector<Ref<GameObject>> _parentBlocks;
  std::vector<std::vector<Ref<Block>>> _allBlocks;
};
