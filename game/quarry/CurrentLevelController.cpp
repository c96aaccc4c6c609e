/*
 * Turns disabled blocks into layer changes, progress events and saved state. A block's
 * OnItemDisabled reaches DestructionBlock, which shrinks the current layer's list, may open the
 * next layer, and then reports on the event bus; this class's own bus listeners update the
 * counters and save. _currentLevel is the layer being mined now, while quarryControllerState.depth
 * is the saved copy that follows through those events. OnCreate empties the bus, so the listeners
 * are added later, in OnStart.
 */
#include "game/quarry/CurrentLevelController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/events/EventController.h"
#include "game/framework/events/EventPayloads.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/quarry/QuarryBlockGenerator.h"
#include "game/ui/UIController.h"

using Ovek_Framework::Events::EventController;
using Ovek_Framework::Events::ObservedEventType;
using Ovek_Framework::Events::Ovek_EventHandler;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

namespace {
// When the stored text gives no record, a default-constructed one is used, so callers need no
// separate path for a first run.
template <class Record>
Record LoadRecord(std::string_view key) {
  return FromJson<Record>(PlayerPrefsWrapper::GetString(key)).value_or(Record{});
}

// A static list, so that BlocksOfLayer can return a reference that stays valid after the call.
const std::vector<Ref<Block>>& NoBlocks() {
  static const std::vector<Ref<Block>> none;
  return none;
}
}  // namespace

void CurrentLevelController::OnCreate() {
  EventController::RemoveAllListener();
  // Loaded before the quarry is generated, because the saved depth decides which layer is prepared
  // and the saved level is shown at the end.
  LoadData();
  _currentLevel = quarryControllerState.depth;

  if (QuarryBlockGenerator* generator = _blockGenerator.get()) {
    generator->ColourIndex();
    auto [parents, blocks] = generator->GenerateQuarry();
    _parentBlocks = std::move(parents);
    for (auto& layer : blocks) {
      std::vector<Ref<Block>> standing;
      standing.reserve(layer.size());
      for (Ref<Block>& block : layer) standing.push_back(std::move(block));
      _allBlocks.push_back(std::move(standing));
    }
  }
  for (int32_t layer = 0; layer < LayerCount(); ++layer) _totalCountBlock += LayerChildCount(layer);

  // A position saved by a scene with more layers would index past this quarry; mine its last layer.
  if (LayerCount() > 0 && !HasLayer(_currentLevel)) {
    Debug::LogWarning("saved depth " + std::to_string(_currentLevel) + " is outside the quarry's " +
                      std::to_string(LayerCount()) + " layers");
    // A saved depth of 7 in a quarry of 4 layers becomes 3. Only _currentLevel is corrected; the
    // saved record keeps its depth until a layer clear or a win writes a new one.
    _currentLevel = std::clamp(_currentLevel, 0, LayerCount() - 1);
  }
  PrepareCurrentLevel();

  totalBlockCount = _totalCountBlock;
  if (QuarryBlockGenerator* generator = _blockGenerator.get()) {
    generator->SetLevel(quarryControllerState.level);
  }
  if (UIController* ui = uiController.get()) ui->SetLevelText(quarryControllerState.level);
}

void CurrentLevelController::OnStart() {
  EventController::AddListener(ObservedEventType::BlockDestroyed,
                               Ovek_EventHandler::HandlerType::Bind(this, &CurrentLevelController::OnBlockDestroyed));
  EventController::AddListener(ObservedEventType::QuarryLevelCleared,
                               Ovek_EventHandler::HandlerType::Bind(this, &CurrentLevelController::OnQuarryLevelCleared));
  EventController::AddListener(ObservedEventType::LevelWon,
                               Ovek_EventHandler::HandlerType::Bind(this, &CurrentLevelController::OnLevelWon));
  EventController::AddListener(ObservedEventType::LevelStarted,
                               Ovek_EventHandler::HandlerType::Bind(this, &CurrentLevelController::OnLevelStarted));
  // Sends the loaded progress once, so listeners registered by now have a value before the first
  // block breaks.
  PublishProgress();
}

const std::vector<Ref<Block>>& CurrentLevelController::BlocksOfLayer(int32_t layer) const {
  if (layer < 0 || static_cast<size_t>(layer) >= _allBlocks.size()) return NoBlocks();
  return _allBlocks[static_cast<size_t>(layer)];
}

// Counts the children of the layer object, not the entries of the standing list, so erasing from
// that list does not change it. A layer out of range or without its object gives 0, which callers
// must not divide by.
int32_t CurrentLevelController::LayerChildCount(int32_t layer) const {
  if (!HasLayer(layer)) return 0;
  GameObject* parent = _parentBlocks[static_cast<size_t>(layer)].get();
  return parent ? parent->transform().childCount() : 0;
}

// Runs at creation and again for each newly opened layer. Blocks become destructible and get their
// handler only when their layer becomes current, so each layer should pass through here once; a
// second pass would subscribe its blocks twice.
void CurrentLevelController::PrepareCurrentLevel() {
  if (HasLayer(_currentLevel) && static_cast<size_t>(_currentLevel) < _allBlocks.size()) {
    Ref<CurrentLevelController> self(this);
    for (const Ref<Block>& entry : _allBlocks[static_cast<size_t>(_currentLevel)]) {
      Block* block = entry.get();
      if (!block) continue;
      DirtBlock* dirt = block->GetDirtBlock();
      if (!dirt) continue;
      dirt->SetDestructability(true);
      Ref<DirtBlock> dirtRef(dirt);
      // The handler holds Refs and looks up the controller when it runs, so it does nothing if the
      // controller no longer resolves.
      dirt->OnItemDisabled.Subscribe([self, dirtRef] {
        if (CurrentLevelController* controller = self.get()) controller->DestructionBlock(dirtRef.get());
      });
    }
  }
  // Switches off every layer but the current one, which is not switched on here: after a clear it
  // is already active, because the previous call showed it as the next layer.
  for (int32_t layer = 0; layer < LayerCount(); ++layer) {
    if (layer == _currentLevel) continue;
    if (GameObject* parent = _parentBlocks[static_cast<size_t>(layer)].get()) parent->SetActive(false);
  }
  // Has to follow the loop above, which has just switched this layer off as well. On the last
  // layer there is no next one and nothing is shown.
  if (HasLayer(_currentLevel + 1)) {
    if (GameObject* next = _parentBlocks[static_cast<size_t>(_currentLevel + 1)].get()) next->SetActive(true);
  }
}

void CurrentLevelController::DestructionBlock(DirtBlock* block) {
  if (!block || !HasLayer(_currentLevel) || static_cast<size_t>(_currentLevel) >= _allBlocks.size()) return;
  std::vector<Ref<Block>>& standing = _allBlocks[static_cast<size_t>(_currentLevel)];
  const auto found = std::find_if(standing.begin(), standing.end(), [block](const Ref<Block>& entry) {
    return entry.get() && entry->GetDirtBlock() == block;
  });
  // A block already erased, or one from another layer, stops here. That keeps a repeated disable
  // from being counted twice.
  if (found == standing.end()) return;
  standing.erase(found);

  const int32_t created = LayerChildCount(_currentLevel);
  const float remainingPercent =
      created > 0 ? static_cast<float>(standing.size()) / static_cast<float>(created) * 100.0f : 0.0f;
  // With 400 blocks created, 5 standing are 1.25 % and the layer stays; 3 standing are 0.75 % and
  // the next one opens. With 50 created, a single block is 2 %, so all of them must go.
  if (remainingPercent < static_cast<float>(_offsetProgressForNextLayer)) {
    // Raised before anything else happens, so a block of the old layer that is disabled during the
    // change is looked up in the new layer, not found, and ignored.
    _currentLevel += 1;
    ActivateNextLevel();
    // The leftovers are moved to a local list, so the announcement walks a list that no handler
    // can alter through _allBlocks.
    std::vector<Ref<Block>> leftovers = std::move(_allBlocks[static_cast<size_t>(_currentLevel - 1)]);
    _allBlocks[static_cast<size_t>(_currentLevel - 1)].clear();
    AnnounceLeftPlay(leftovers);
    LevelUped.Raise();
    Debug::LogError("NEXT BLOCK LEVEL");
  }
  EventController::TriggerEvent(ObservedEventType::BlockDestroyed);
}

void CurrentLevelController::AnnounceLeftPlay(const std::vector<Ref<Block>>& leftovers) {
  // The few blocks a cleared layer still holds go out of play with their layer object, without a
  // trigger exit; whoever works on them (grinding areas) hears it as the block being disabled.
  for (const Ref<Block>& entry : leftovers) {
    // This also calls DestructionBlock again for blocks of the current quarry. _currentLevel has
    // already moved on, so the lookup fails and leftovers are not reported as destroyed.
    if (DirtBlock* dirt = entry ? entry->GetDirtBlock() : nullptr) dirt->OnItemDisabled.Raise();
  }
}

// Expects _currentLevel to be raised already, so _currentLevel - 1 is the layer just cleared. With
// three layers, clearing layer 0 arrives here with 1 and opens that layer; clearing layer 2
// arrives with 3 and takes the win path.
void CurrentLevelController::ActivateNextLevel() {
  if (_currentLevel <= LayerCount() - 1) {
    PrepareCurrentLevel();
    OnQuarryInitialized.Raise();
    EventController::TriggerEvent(
        ObservedEventType::QuarryLevelCleared,
        std::any(QuarryLevelClearedData(_currentLevel, LayerChildCount(_currentLevel - 1))));
    return;
  }
  EventController::TriggerEvent(ObservedEventType::LevelWon, std::any(LevelWonData(true)));
  for (const Ref<GameObject>& parent : _parentBlocks) {
    if (GameObject* layer = parent.get()) layer->SetActive(false);
  }
}

// Returns the first match in list order, not the nearest. After the win the current layer is out
// of range, the list is empty and the result is null.
Block* CurrentLevelController::GetNextAvailableBlock() const {
  for (const Ref<Block>& entry : BlocksOfLayer(_currentLevel)) {
    Block* block = entry.get();
    if (!block || !block->gameObject().activeInHierarchy()) continue;
    const DirtBlock* dirt = block->GetDirtBlock();
    if (dirt && dirt->IsDestructible()) return block;
  }
  return nullptr;
}

float CurrentLevelController::GetCurrentLevelCompletionRate() const {
  const QuarryBlockGenerator* generator = _blockGenerator.get();
  if (!generator) return 0.0f;
  // Widened to 64 bits before multiplying, so large grid sizes do not overflow. A 20 by 10 grid
  // with 50 blocks destroyed gives 0.25.
  const int64_t cells = static_cast<int64_t>(generator->_xLenght) * generator->_zLenght;
  if (cells <= 0) return 0.0f;
  return static_cast<float>(currentLevelBlockCount) / static_cast<float>(cells);
}

// With 150 of 600 blocks destroyed the event carries 0.25; a quarry without blocks reports 0
// instead of dividing by zero.
void CurrentLevelController::PublishProgress() {
  const float progress = totalBlockCount > 0 ? static_cast<float>(progressControllerState.destroyedBlockCount) /
                                                   static_cast<float>(totalBlockCount)
                                             : 0.0f;
  EventController::TriggerEvent(ObservedEventType::LevelProgressChanged, std::any(progress));
}

void CurrentLevelController::OnBlockDestroyed(const std::any&) {
  // Both counters stop at the largest int32_t, since signed overflow is undefined.
  if (progressControllerState.destroyedBlockCount < std::numeric_limits<int32_t>::max()) {
    ++progressControllerState.destroyedBlockCount;
  }
  if (currentLevelBlockCount < std::numeric_limits<int32_t>::max()) ++currentLevelBlockCount;
  lastInteractionTime = Time::time();
  PublishProgress();
}

void CurrentLevelController::OnQuarryLevelCleared(const std::any& arg) {
  // The pointer form of any_cast gives null for another payload type instead of throwing, so such
  // an event is ignored.
  const auto* data = std::any_cast<QuarryLevelClearedData>(&arg);
  if (!data) return;
  // Added in 64 bits and then clamped to 0..INT32_MAX, so neither a large nor a negative count can
  // wrap the saved total.
  const int64_t sum =
      static_cast<int64_t>(progressControllerState.oldDestroyedBlockCount) + data->oldCountDesctroyedBlock;
  progressControllerState.oldDestroyedBlockCount = static_cast<int32_t>(
      std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
  quarryControllerState.depth = data->currentDepth;
  SaveData();
}

// The counters, depth and level change in memory for any payload; only the save depends on
// wonViaNextDayButton.
void CurrentLevelController::OnLevelWon(const std::any& arg) {
  progressControllerState.destroyedBlockCount = 0;
  progressControllerState.oldDestroyedBlockCount = 0;
  quarryControllerState.depth = 0;
  if (quarryControllerState.level < std::numeric_limits<int32_t>::max()) ++quarryControllerState.level;
  const auto* data = std::any_cast<LevelWonData>(&arg);
  if (data && data->wonViaNextDayButton) SaveData();
}

void CurrentLevelController::OnLevelStarted(const std::any&) {
  // Nothing in the game announces a level start yet; this listener must not announce it again.
  if (progressControllerState.oldDestroyedBlockCount > 0) {
    // Falls back to the total of the cleared layers, dropping blocks broken in an unfinished one.
    // With two cleared layers of 100 and 30 more blocks broken, 230 becomes 200.
    progressControllerState.destroyedBlockCount = progressControllerState.oldDestroyedBlockCount;
    PublishProgress();
  }
  if (UIController* ui = uiController.get()) ui->SetLevelText(quarryControllerState.level);
  SaveData();
}

// LoaderLevelGame reads the quarry record under the same key text to choose the scene, so the key
// and the record's format must stay in step there.
void CurrentLevelController::SaveData() {
  PlayerPrefsWrapper::SetString(DESTROYED_BLOCK_COUNT_PREFS_KEY, ToJson(progressControllerState));
  PlayerPrefsWrapper::SetString(QUARRY_CONTROLLER_STATE_PREFS_KEY, ToJson(quarryControllerState));
}

void CurrentLevelController::LoadData() {
  progressControllerState = LoadRecord<LevelProgressControllerState>(DESTROYED_BLOCK_COUNT_PREFS_KEY);
  quarryControllerState = LoadRecord<QuarryControllerState>(QUARRY_CONTROLLER_STATE_PREFS_KEY);
}
