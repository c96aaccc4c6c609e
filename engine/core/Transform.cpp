/*
 * Stores each transform's pose relative to its parent and derives the world pose lazily. Pose
 * setters write local values and then call MarkDirty, which flags the whole subtree; world getters
 * go through UpdateWorld, which pulls the parent's pose first and caches the result. World-space
 * setters convert into the parent's space, so the local values stay the single source of truth.
 * SetParent keeps the raw parent and child pointers in step on both sides.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

Transform::~Transform() = default;

// The flag is set before the callbacks, so a hook or observer that reads this pose gets the new
// one. Recursion does not stop at a child that is already dirty: its version must still advance
// for this change.
void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  OnWorldPoseChanged();
  if (observer_) observer_->OnTransformMoved(*this);
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
  // Reading the parent below recurses upwards, but only as far as the first clean ancestor.
  if (!dirty_) return;
  if (parent_) {
    const Matrix4x4& parentMatrix = parent_->localToWorldMatrix();
    worldPosition_ = parentMatrix.MultiplyPoint3x4(localPosition_);
    worldRotation_ = parent_->rotation() * localRotation_;
    // Multiplied axis by axis, ignoring rotation. Under a parent scaled (2, 1, 1), a child turned
    // 90 degrees about z still reports x scale 2, though its x axis is not stretched;
    // localToWorld_ holds the exact result.
    lossyScale_ = Vector3::Scale(parent_->lossyScale(), localScale_);
    localToWorld_ = parentMatrix * Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  } else {
    worldPosition_ = localPosition_;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
    localToWorld_ = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const Quaternion& r) {
  localRotation_ = r.normalized();
  MarkDirty();
}
void Transform::SetLocalScale(const Vector3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& r) {
  localPosition_ = p;
  localRotation_ = r.normalized();
  // One call after both writes, so observers hear of a single move and see no half-updated pose.
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return worldPosition_;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return worldRotation_;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return lossyScale_;
}
// The reference points into the cache, so its contents change when the pose is next recomputed.
const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return localToWorld_;
}

void Transform::SetPosition(const Vector3& p) {
  // A parent with a zero scale axis has no inverse; the zero matrix is used then, and the local
  // position becomes the origin.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}
void Transform::SetRotation(const Quaternion& r) {
  // World rotation is parent * local, so local is the parent's inverse * world.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r).normalized();
  MarkDirty();
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * r : r).normalized();
  MarkDirty();
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
  return localToWorldMatrix().inverse().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
  return localToWorldMatrix().inverse().MultiplyVector(v);
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
  // A Self offset is rotated but not scaled: one unit forward is one world unit at any scale.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
  Quaternion delta = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the transform's own axes; the World branch multiplies
    // on the left to turn about world axes.
    SetLocalRotation(localRotation_ * delta);
  } else {
    SetRotation(delta * rotation());
  }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self) {
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  } else {
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
  }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Swings the position and turns the object by the same q: 180 degrees about y around (1, 0, 0)
  // takes (3, 0, 0) to (-1, 0, 0).
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
  Vector3 direction = worldPosition - position();
  // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
  if (direction.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  for (Transform* p = newParent; p; p = p->parent_) {
    if (p == this) return;  // a transform cannot become its own descendant
  }
  Vector3 worldPos;
  Quaternion worldRot;
  Vector3 worldScale;
  // Must be read before the links change, because the getters follow parent_.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  Transform* oldParent = parent_;
  if (oldParent) oldParent->RemoveChild(this);
  parent_ = newParent;
  if (newParent) newParent->children_.push_back(this);
  if (worldPositionStays) {
    localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ =
        (newParent ? Quaternion::Inverse(newParent->rotation()) * worldRot : worldRot).normalized();
    Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one;
    // World scale 6 under parent scale 3 gives local 2; under 0 it stays 6 instead of dividing by
    // zero.
    auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
    localScale_ = Vector3(divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                          divide(worldScale.z, parentScale.z));
  }
  MarkDirty();
  // Told last, when both child lists and the dirty flags already reflect the new parent.
  engine().OnParentChanged(*this, oldParent);
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

// Walks one name per level, taking the first match among siblings. An empty path gives null, and a
// trailing slash is ignored: "Arm/" finds "Arm".
Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* child : current->children_) {
      if (child->gameObject().name() == name) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  // Erased first, so the index counts positions without this transform: moving A to 2 in [A, B, C]
  // gives [B, C, A]. World poses do not depend on sibling order, so nothing is marked dirty.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

void Transform::DetachChildren() {
  // SetParent removes each child from children_, which would invalidate a loop over the original.
  std::vector<Transform*> copy = children_;
  for (Transform* child : copy) child->SetParent(nullptr, true);
}
