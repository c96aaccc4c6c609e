#pragma once
// What a collision callback receives. Pointers are valid during the callback; keep a Ref<T> to hold
// on to anything longer.

#include <array>
#include <span>

#include "engine/math/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  // Points from the other collider toward this one (the direction this side is pushed).
  Vector3 normal;
  // Distance between the surfaces; negative while they penetrate.
  float separation = 0;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// Describes the other side of a contact, as seen from the side that receives it.
struct Collision {
  static constexpr int kMaxContacts = 8;

  Collider* collider = nullptr;
  // The other collider's rigidbody, null for a static collider.
  Rigidbody* rigidbody = nullptr;
  // The rigidbody's object (or the collider's, for a static collider), and its transform.
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // Velocity of the other side relative to this one, taken before the step that made the contact
  // (on exit: at the time of the exit).
  Vector3 relativeVelocity;
  std::array<ContactPoint, kMaxContacts> contacts{};
  int contactCount = 0;  // none on exit

  std::span<const ContactPoint> GetContacts() const {
    return {contacts.data(), static_cast<size_t>(contactCount)};
  }
};
