#pragma once
// Shared helpers for the tween tests: a fixture with objects and a float that counts its writes.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

using Journal = std::vector<std::string>;

// A value tweened through a getter and a setter; `writes` counts the setter calls.
struct Tweened {
  float value = 0;
  int writes = 0;
};

class TweenTest : public EngineTest {
 protected:
  TweenManager& manager() { return engine().System<TweenManager>(); }

  Transform& MakeObject(const std::string& name = "Thing", const Vector3& position = Vector3::zero,
                        Transform* parent = nullptr) {
    Transform& t = engine().CreateObject(name, parent).transform();
    t.SetPosition(position);
    return t;
  }

  static Tween TweenOf(Tweened& v, float end, float duration) {
    return Tweens::To([&v] { return v.value; },
                      [&v](float x) {
                        v.value = x;
                        ++v.writes;
                      },
                      end, duration);
  }

  // Callbacks that note their name in `journal`.
  template <class Handle>
  static Handle Journaled(Handle handle, Journal& journal, const std::string& label = "") {
    return handle.OnStart([&journal, label] { journal.push_back(label + "start"); })
        .OnUpdate([&journal, label] { journal.push_back(label + "update"); })
        .OnStepComplete([&journal, label] { journal.push_back(label + "step"); })
        .OnComplete([&journal, label] { journal.push_back(label + "complete"); })
        .OnKill([&journal, label] { journal.push_back(label + "kill"); });
  }

  // Steps frame by frame, calling `check` after each, until `seconds` have passed.
  void EachFrameFor(float seconds, const std::function<void()>& check) {
    const int frames = static_cast<int>(seconds / TestEngine::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) {
      StepFrames(1);
      check();
    }
  }
};

// Shared by the transform, render and UI shortcut test files.
class TweenShortcuts : public TweenTest {};
