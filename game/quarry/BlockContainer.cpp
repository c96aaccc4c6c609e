/*
 * Keeps a list of items per quarry layer and an index that selects the list GetBlock searches and
 * Remove edits. The lists must be filled before SubscribeEvents, which binds Remove only to the
 * items it finds there. OnStart takes the index from the level controller; from then on
 * SetPositionNavMesh moves it on by one at each LevelUped.
 */
#include "game/quarry/BlockContainer.h"

#include <algorithm>
#include <limits>

#include "engine/navigation/NavMeshSurface.h"
#include "game/quarry/CurrentLevelController.h"

void BlockContainer::SubscribeEvents() {
  if (CurrentLevelController* controller = _currentLevelController.get()) {
    controller->LevelUped.Subscribe(this, &BlockContainer::SetPositionNavMesh);
  }
  const auto remove = DesctructedHandler::HandlerType::Bind(this, &BlockContainer::Remove);
  for (LevelQuarry& quarry : _quarryLevels) {
    for (const Ref<InteractableItemBase>& entry : quarry.GetAllBlocks()) {
      if (InteractableItemBase* item = entry.get()) item->Desctructed += remove;
    }
  }
  RebuildNavMesh();
}

void BlockContainer::OnStart() {
  if (const CurrentLevelController* controller = _currentLevelController.get()) {
    _currentLevelQuarry = controller->GetCurrentLevel();
  }
  // A negative index is raised to 0 before the cast, which would otherwise turn it into a huge
  // count. Starting at layer 2 deactivates planes 0 and 1.
  const size_t passed = static_cast<size_t>(std::max(_currentLevelQuarry, 0));
  for (size_t n = 0; n < passed && n < _levelPlanes.size(); ++n) {
    if (GameObject* plane = _levelPlanes[n].get()) plane->SetActive(false);
  }
  RebuildNavMesh();
}

void BlockContainer::OnDestroy() {
  if (CurrentLevelController* controller = _currentLevelController.get()) {
    controller->LevelUped.Unsubscribe(this, &BlockContainer::SetPositionNavMesh);
  }
}

// The plane is looked up with the old index, so it has to be deactivated before the increment; the
// mesh is rebuilt last, from the planes that remain.
void BlockContainer::SetPositionNavMesh() {
  if (_currentLevelQuarry >= 0 && static_cast<size_t>(_currentLevelQuarry) < _levelPlanes.size()) {
    if (GameObject* plane = _levelPlanes[static_cast<size_t>(_currentLevelQuarry)].get()) plane->SetActive(false);
  }
  // After the last layer the index ends one past the lists, for example 3 with three layers, and
  // CurrentQuarry then returns null.
  if (_currentLevelQuarry < std::numeric_limits<int32_t>::max()) ++_currentLevelQuarry;
  RebuildNavMesh();
}

LevelQuarry* BlockContainer::CurrentQuarry() {
  if (_currentLevelQuarry < 0 || static_cast<size_t>(_currentLevelQuarry) >= _quarryLevels.size()) return nullptr;
  return &_quarryLevels[static_cast<size_t>(_currentLevelQuarry)];
}

const LevelQuarry* BlockContainer::CurrentQuarry() const {
  // The cast lets both overloads share one range check; the non-const one changes nothing itself.
  return const_cast<BlockContainer*>(this)->CurrentQuarry();
}

void BlockContainer::Remove(InteractableItemBase* itemBase) {
  LevelQuarry* quarry = CurrentQuarry();
  if (!quarry || !itemBase) return;
  LevelQuarry::BlockList& blocks = quarry->GetAllBlocks();
  // Matches by object identity and looks in the current layer only. An item that is not found
  // leaves the list as it was.
  const auto found = std::find_if(blocks.begin(), blocks.end(), [itemBase](const Ref<InteractableItemBase>& entry) {
    return entry.get() == itemBase;
  });
  if (found != blocks.end()) blocks.erase(found);
}

InteractableItemBase* BlockContainer::GetBlock(const Transform& mainPos) const {
  const LevelQuarry* quarry = CurrentQuarry();
  if (!quarry || quarry->GetAllBlocks().empty()) return nullptr;
  const Vector3 from = mainPos.position();
  InteractableItemBase* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const Ref<InteractableItemBase>& entry : quarry->GetAllBlocks()) {
    InteractableItemBase* item = entry.get();
    if (!item || !item->gameObject().activeInHierarchy()) continue;
    const float distance = Vector3::Distance(from, item->transform().position());
    if (distance < nearestDistance) {
      nearest = item;
      nearestDistance = distance;
    }
  }
  // The list is known to be non-empty here, so front() is valid, but the entry itself may still
  // resolve to null.
  return nearest ? nearest : quarry->GetAllBlocks().front().get();
}

void BlockContainer::RebuildNavMesh() {
  if (NavMeshSurface* surface = _nawMeshSurface.get()) surface->BuildNavMesh();
}
