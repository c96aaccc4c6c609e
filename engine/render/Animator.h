#pragma once
// Animator: bool parameters choose between poses of some transforms, blended over a transition.
//
// Model. The animator holds a list of states. Each frame the current state is the first one whose
// condition holds: `parameter` reads `whenValue` (a state without a parameter always holds, so a
// last one without acts as the default). When no state holds, the rest pose applies: the local
// values the targets had when their state was added.
// A state's `pose` gives local position, rotation and/or scale for some transforms; whatever a
// state leaves unset returns to the rest pose. With a `swing` pose the state moves between `pose`
// and `swing` and back every `swingPeriod` seconds (eased), e.g. a "Pulse" state scaling an object
// up and down. On entering a state the transforms blend from where they are to the state's pose
// over the state's transitionDuration seconds; falling back to the rest pose blends over the
// duration of the state being left. The first update takes its state at once, without a blend.
// The animator writes transforms only while blending or swinging; a settled pose is left alone.
// Time runs at speed() times the scaled frame time.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

// Local values one state drives on one transform; unset parts are left to the rest pose.
struct AnimatorTargetPose {
  Ref<Transform> target;
  std::optional<Vector3> localPosition;
  std::optional<Quaternion> localRotation;
  std::optional<Vector3> localScale;
};

struct AnimatorState {
  std::string name;
  std::string parameter;  // bool parameter that selects this state; empty: always selected
  bool whenValue = true;
  std::vector<AnimatorTargetPose> pose;
  std::vector<AnimatorTargetPose> swing;  // optional second pose to move to and from
  float swingPeriod = 1.0f;               // seconds for pose -> swing -> pose
  float transitionDuration = 0.25f;       // seconds to blend into this state
};

class Animator : public Behaviour {
 public:
  // Adds a state after the existing ones; transforms it names for the first time record their
  // current local values as their rest pose.
  void AddState(AnimatorState state);
  const std::vector<AnimatorState>& states() const { return states_; }

  // Unknown parameters read false.
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;

  // Name of the current state; empty while the rest pose applies.
  const std::string& currentStateName() const;
  bool isInTransition() const { return blend_ < 1.0f; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }

  // Advances by `deltaTime` seconds (OnUpdate calls it with the frame time times speed()).
  void Advance(float deltaTime);

 protected:
  void OnUpdate() override;

 private:
  enum class Part { Position, Rotation, Scale };
  struct Channel {
    Ref<Transform> target;
    Part part;
    Vector3 restVector;
    Quaternion restRotation;
    Vector3 fromVector;  // where the current transition started
    Quaternion fromRotation;
  };

  int SelectState() const;
  void EnterState(int state, float transition);
  void Apply();
  void RegisterChannels(const std::vector<AnimatorTargetPose>& poses);
  int FindChannel(const Transform* target, Part part) const;
  // The value the state gives a channel at `stateTime` seconds into it.
  void StateValue(int state, const Channel& channel, float stateTime, Vector3& vector,
                  Quaternion& rotation) const;

  std::vector<AnimatorState> states_;
  std::vector<Channel> channels_;
  std::map<std::string, bool, std::less<>> parameters_;
  int current_ = -1;         // -1: rest pose
  float stateTime_ = 0.0f;   // seconds since the current state was entered
  float transition_ = 0.0f;  // length of the transition into it
  float blend_ = 1.0f;       // progress of that transition, 1 when done
  float speed_ = 1.0f;
  bool begun_ = false;          // the first update has chosen a state
  bool settledWritten_ = true;  // the final pose of a finished transition has been written
};
