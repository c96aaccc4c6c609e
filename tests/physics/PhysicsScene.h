/*
 * Creates game objects with colliders for ray, overlap and contact tests, and records the contacts
 * they report. The floor and trigger builders go through the box builder and so have no body,
 * while the ball builder adds a sphere and a Rigidbody itself. Journals append to a vector that
 * the test owns, so several journals can share one list whose order is the order of the callbacks.
 */
#pragma once
// Small scene builders and a contact journal shared by the physics tests.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

inline GameObject& MakeBox(Engine& engine, std::string name, const Vector3& position,
                           const Vector3& size = Vector3::one, Transform* parent = nullptr) {
  GameObject& go = engine.CreateObject(std::move(name), parent);
  go.transform().SetPosition(position);
  go.AddComponent<BoxCollider>().SetSize(size);
  return go;
}

// A 20 x 1 x 20 static box whose top face is the plane y = top.
inline GameObject& MakeFloor(Engine& engine, float top = 0.0f) {
  // The centre lies half the thickness below the top: top = 0 gives y = -0.5, so the box spans -1
  // to 0.
  return MakeBox(engine, "Floor", {0, top - 0.5f, 0}, {20, 1, 20});
}

inline GameObject& MakeTrigger(Engine& engine, std::string name, const Vector3& position,
                               const Vector3& size) {
  GameObject& go = MakeBox(engine, std::move(name), position, size);
  go.GetComponent<BoxCollider>()->SetIsTrigger(true);
  return go;
}

inline GameObject& MakeBall(Engine& engine, std::string name, const Vector3& position,
                            float radius = 0.5f, bool gravity = true) {
  GameObject& go = engine.CreateObject(std::move(name));
  go.transform().SetPosition(position);
  go.AddComponent<SphereCollider>().SetRadius(radius);
  go.AddComponent<Rigidbody>().SetUseGravity(gravity);
  return go;
}

// Writes "<tag> <event> <other object>" lines; an optional action runs inside each callback.
class ContactJournal : public Behaviour {
 public:
  using Action = std::function<void(ContactJournal&, const std::string& event)>;

  // Keeps a reference to the vector, which therefore has to live as long as callbacks can arrive.
  ContactJournal(std::vector<std::string>& lines, std::string tag, Action action = {})
      : lines_(lines), tag_(std::move(tag)), action_(std::move(action)) {}

  std::vector<Collision> collisions;  // as received, in order

 protected:
  void OnTriggerEnter(Collider& other) override { Note("trigger-enter", other); }
  void OnTriggerExit(Collider& other) override { Note("trigger-exit", other); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Note("collision-enter", *c.collider);
  }
  void OnCollisionExit(const Collision& c) override {
    collisions.push_back(c);
    Note("collision-exit", *c.collider);
  }

 private:
  void Note(const std::string& event, Collider& other) {
    // The line is written before the action runs, so it is on record even when the action destroys
    // or deactivates an object.
    lines_.push_back(tag_ + " " + event + " " + other.gameObject().name());
    if (action_) action_(*this, event);
  }

  std::vector<std::string>& lines_;
  std::string tag_;
  Action action_;
};
