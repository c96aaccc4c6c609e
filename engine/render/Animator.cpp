/*
 * Moves transforms between named poses chosen by bool parameters, with an optional swing on top.
 * AddState records a channel for each target part a state touches, along with its rest value. Each
 * Advance picks the state, starts a transition if it changed, and lets Apply blend every channel
 * from where it was towards StateValue. Once a state without swing has settled, the transforms are
 * no longer written.
 */
#include "engine/render/Animator.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

// 0 -> 1 -> 0 over one period, eased at both ends.
float SwingWeight(float time, float period) {
  // Written as a negated test so that NaN is caught along with zero and negative periods; the
  // swing then has no effect.
  if (!(period > 0.0f)) return 0.0f;
  // With a period of 2, times 0, 0.5, 1 and 2 give weights 0, 0.5, 1 and 0.
  return 0.5f - 0.5f * std::cos(2.0f * Mathf::PI * time / period);
}

// The value a pose list gives `target`'s part, if any.
template <class Value, class Member>
const std::optional<Value>* FindPart(const std::vector<AnimatorTargetPose>& poses,
                                     const Transform* target, Member member) {
  // The first pose that names the target and has this part wins. The returned pointer points into
  // `poses` and lasts only as long as that list is unchanged.
  for (const AnimatorTargetPose& pose : poses) {
    if (pose.target.get() == target && (pose.*member).has_value()) return &(pose.*member);
  }
  return nullptr;
}

}  // namespace

// ---- states and parameters ----

void Animator::AddState(AnimatorState state) {
  // Must run before the move below empties `state`. Rest values are read from the transforms now,
  // so add states while the targets are in their rest pose.
  RegisterChannels(state.pose);
  RegisterChannels(state.swing);
  states_.push_back(std::move(state));
}

void Animator::RegisterChannels(const std::vector<AnimatorTargetPose>& poses) {
  for (const AnimatorTargetPose& pose : poses) {
    Transform* target = pose.target.get();
    if (!target) continue;
    auto add = [&](Part part) {
      // A part already known keeps its first rest value, even if a later state is added while the
      // target is animated.
      if (FindChannel(target, part) >= 0) return;
      Channel c{pose.target, part, {}, Quaternion::identity, {}, Quaternion::identity};
      if (part == Part::Position) c.restVector = target->localPosition();
      if (part == Part::Scale) c.restVector = target->localScale();
      if (part == Part::Rotation) c.restRotation = target->localRotation();
      c.fromVector = c.restVector;
      c.fromRotation = c.restRotation;
      channels_.push_back(c);
    };
    if (pose.localPosition) add(Part::Position);
    if (pose.localRotation) add(Part::Rotation);
    if (pose.localScale) add(Part::Scale);
  }
}

int Animator::FindChannel(const Transform* target, Part part) const {
  for (size_t i = 0; i < channels_.size(); ++i) {
    if (channels_[i].target.get() == target && channels_[i].part == part)
      return static_cast<int>(i);
  }
  return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) {
    parameters_.emplace(std::string(name), value);
  } else {
    it->second = value;
  }
}

// A parameter never set counts as false, so a state with whenValue false can match before any
// SetBool.
bool Animator::GetBool(std::string_view name) const {
  auto it = parameters_.find(name);
  return it != parameters_.end() && it->second;
}

const std::string& Animator::currentStateName() const {
  static const std::string rest;
  return current_ >= 0 ? states_[current_].name : rest;
}

// States are tried in the order they were added. One without a parameter always matches and hides
// those after it, so it belongs last. -1 means rest.
int Animator::SelectState() const {
  for (size_t i = 0; i < states_.size(); ++i) {
    const AnimatorState& s = states_[i];
    if (s.parameter.empty() || GetBool(s.parameter) == s.whenValue) return static_cast<int>(i);
  }
  return -1;
}

// ---- playback ----

void Animator::OnUpdate() { Advance(Time::deltaTime() * speed_); }

void Animator::Advance(float deltaTime) {
  // The negated test turns NaN as well as negative steps into 0, so stateTime_ never runs
  // backwards.
  if (!(deltaTime >= 0.0f)) deltaTime = 0.0f;
  const int selected = SelectState();
  // The first call enters its state with no transition: blend_ becomes 1 and the pose is taken at
  // once, at state time 0.
  if (!begun_) {
    begun_ = true;
    EnterState(selected, 0.0f);
  } else {
    if (selected != current_) {
      // Into a state: its own transition time; back to rest: the time of the state being left.
      const int timing = selected >= 0 ? selected : current_;
      // The two indices differ here, so at least one is a real state and `timing` is never -1.
      EnterState(selected, states_[timing].transitionDuration);
    }
    stateTime_ += deltaTime;
  }
  // With a transition of 0.5 and a state time of 0.2, blend_ is 0.4.
  blend_ = transition_ > 0.0f ? Mathf::Clamp01(stateTime_ / transition_) : 1.0f;
  const bool swinging = current_ >= 0 && !states_[current_].swing.empty();
  if (swinging || !settledWritten_) {
    Apply();
    // Set only after a write at full blend, so the exact end pose is written before Apply stops. A
    // swinging state ignores this flag and is written on each call.
    settledWritten_ = blend_ >= 1.0f;
  }
}

void Animator::EnterState(int state, float transition) {
  current_ = state;
  stateTime_ = 0.0f;
  transition_ = transition;
  settledWritten_ = false;
  // Starting from the live transforms lets a transition interrupted halfway carry on from where
  // the parts are, without a jump.
  for (Channel& c : channels_) {
    Transform* target = c.target.get();
    if (!target) continue;
    if (c.part == Part::Position) c.fromVector = target->localPosition();
    if (c.part == Part::Scale) c.fromVector = target->localScale();
    if (c.part == Part::Rotation) c.fromRotation = target->localRotation();
  }
}

void Animator::StateValue(int state, const Channel& c, float stateTime, Vector3& vector,
                          Quaternion& rotation) const {
  // Parts the state does not mention go back to rest. A pose replaces the rest value, and the
  // swing then moves away from that result.
  vector = c.restVector;
  rotation = c.restRotation;
  if (state < 0) return;
  const AnimatorState& s = states_[state];
  const Transform* target = c.target.get();
  const float weight = SwingWeight(stateTime, s.swingPeriod);
  if (c.part == Part::Rotation) {
    if (auto* pose = FindPart<Quaternion>(s.pose, target, &AnimatorTargetPose::localRotation)) {
      rotation = **pose;
    }
    if (auto* swing = FindPart<Quaternion>(s.swing, target, &AnimatorTargetPose::localRotation)) {
      // Weight 0 is the pose, or rest if there is none; weight 1 is the swing's rotation.
      rotation = Quaternion::Slerp(rotation, **swing, weight);
    }
    return;
  }
  auto member = c.part == Part::Position ? &AnimatorTargetPose::localPosition
                                         : &AnimatorTargetPose::localScale;
  if (auto* pose = FindPart<Vector3>(s.pose, target, member)) vector = **pose;
  if (auto* swing = FindPart<Vector3>(s.swing, target, member)) {
    vector = Vector3::LerpUnclamped(vector, **swing, weight);
  }
}

void Animator::Apply() {
  for (const Channel& c : channels_) {
    Transform* target = c.target.get();
    if (!target) continue;
    Vector3 vector;
    Quaternion rotation;
    // The swing already runs during the transition, as stateTime_ drives both; the blend below
    // fades it in from the captured start value.
    StateValue(current_, c, stateTime_, vector, rotation);
    switch (c.part) {
      case Part::Position:
        target->SetLocalPosition(Vector3::Lerp(c.fromVector, vector, blend_));
        break;
      case Part::Scale:
        target->SetLocalScale(Vector3::Lerp(c.fromVector, vector, blend_));
        break;
      case Part::Rotation:
        target->SetLocalRotation(Quaternion::Slerp(c.fromRotation, rotation, blend_));
        break;
    }
  }
}
