#pragma once
// Base of every engine object (game objects and components). Each object owns a life token that
// outlives it, so weak references and bound handlers can tell that their target is gone.

#include <cstdint>
#include <memory>

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
  uint64_t instanceId() const { return instanceId_; }

 private:
  std::shared_ptr<LifeToken> token_;
  uint64_t instanceId_;
};
