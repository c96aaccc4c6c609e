/*
 * Moves the agents over the navigation mesh added last: a Detour crowd handles avoidance and
 * motion, while each agent's path follower supplies the steering. OnAfterUpdate places agents
 * again that code has moved, turns their paths into desired velocities, steps the crowd and writes
 * the transforms. SwitchMesh picks the mesh and its query, and RebuildCrowd then makes a crowd for
 * it and puts the agents back. An agent's crowdIndex_ counts only in the current crowd, with -1
 * for none; writtenVersion_ is the transform version already dealt with.
 */
#include "engine/navigation/NavigationSystem.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/DetourVector.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPathFollower.h"

namespace {

constexpr int kMinCrowdCapacity = 16;
constexpr float kMinCrowdRadius = 0.5f;
// An agent this close to the end of its path (beyond its stopping distance) has arrived.
constexpr float kArrivalTolerance = 0.01f;
// Below this speed (squared) the agent keeps its heading.
constexpr float kTurnSpeedSqr = 1e-4f;

Vector3 Horizontal(Vector3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

void NavigationSystem::CrowdDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

NavigationSystem::NavigationSystem(Engine& engine) : engine_(engine) {}

NavigationSystem::~NavigationSystem() {
  // Agents unregister when disabled, and systems outlive every object; this only guards the order.
  for (NavMeshAgent* agent : agents_) {
    agent->system_ = nullptr;
    agent->crowdIndex_ = -1;
  }
}

// The last entry of meshes_ is the current one, and when it goes the entry before it takes over.
// Dropping data before adding it keeps a mesh from being listed twice and moves a known one to the
// end.
void NavigationSystem::AddNavMesh(std::shared_ptr<const NavMeshData> data, const NavMeshData* replacing) {
  auto drop = [this](const NavMeshData* mesh) {
    meshes_.erase(std::remove_if(meshes_.begin(), meshes_.end(),
                                 [mesh](const auto& m) { return m.get() == mesh; }),
                  meshes_.end());
  };
  if (replacing) drop(replacing);
  if (data) {
    drop(data.get());
    meshes_.push_back(std::move(data));
  }
  SwitchMesh();
}

void NavigationSystem::RemoveNavMesh(const NavMeshData* data) {
  // A disabled surface that holds no mesh passes null here.
  if (!data) return;
  AddNavMesh(nullptr, data);
}

void NavigationSystem::SwitchMesh() {
  const std::shared_ptr<const NavMeshData> current = meshes_.empty() ? nullptr : meshes_.back();
  // Removing a mesh that is not current changes nothing for the agents, so their crowd and paths
  // stay.
  if (current == data_) return;
  // The old crowd still reads the old mesh while the agents move over: keep it until they have.
  const std::shared_ptr<const NavMeshData> old = std::move(data_);
  data_ = current;
  query_ = data_ ? std::make_unique<NavMeshQuery>(*data_) : nullptr;
  RebuildCrowd();
}

void NavigationSystem::Register(NavMeshAgent& agent) {
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  // Listed before it is placed, because Place compares the list's size with the crowd's capacity
  // and may rebuild the crowd from the list.
  agents_.push_back(&agent);
  agent.system_ = this;
  agent.writtenVersion_ = agent.transform().version();
  if (crowd_) Place(agent, agent.transform().position());
}

void NavigationSystem::Unregister(NavMeshAgent& agent) {
  RemoveFromCrowd(agent);
  agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
  agent.system_ = nullptr;
}

void NavigationSystem::RemoveFromCrowd(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0 && crowd_) crowd_->removeAgent(agent.crowdIndex_);
  agent.crowdIndex_ = -1;
}

bool NavigationSystem::CrowdFits(const NavMeshAgent& agent) const {
  return crowd_ && agent.radius <= crowdRadius_;
}

void NavigationSystem::RebuildCrowd() {
  // Where each agent stands now, to put it back there.
  std::vector<Vector3> places;
  for (NavMeshAgent* agent : agents_) {
    // Must be read before the indices and the crowd are reset below; agents off the mesh fall back
    // to their transform.
    places.push_back(agent->isOnNavMesh() ? CrowdPosition(*agent) : agent->transform().position());
  }
  for (NavMeshAgent* agent : agents_) {
    agent->crowdIndex_ = -1;
    // The corridor refers to polygons of the old mesh. Place plans again for agents that still
    // have a destination.
    agent->path_->Clear();
  }
  crowd_.reset();
  if (!data_) return;

  // Doubles until there is room for twice the agents: 20 agents take it from 16 over 32 to 64.
  // With the largest radius also covered, the Place calls below find a crowd that fits and do not
  // start another rebuild.
  crowdCapacity_ = kMinCrowdCapacity;
  while (crowdCapacity_ < static_cast<int>(agents_.size()) * 2) crowdCapacity_ *= 2;
  crowdRadius_ = kMinCrowdRadius;
  for (NavMeshAgent* agent : agents_) crowdRadius_ = std::max(crowdRadius_, agent->radius);
  crowd_.reset(dtAllocCrowd());
  if (!crowd_ || !crowd_->init(crowdCapacity_, crowdRadius_, &data_->detourMesh())) {
    crowd_.reset();
    Debug::LogError("Navigation: out of memory for the agents' crowd");
    return;
  }
  for (size_t i = 0; i < agents_.size(); ++i) Place(*agents_[i], places[i]);
}

// Puts the agent into the crowd at the mesh point nearest to position, giving up its earlier slot
// first. False means it is now in no crowd. True says nothing about the path: a kept destination
// is planned here, but that plan may fail.
bool NavigationSystem::Place(NavMeshAgent& agent, const Vector3& position) {
  RemoveFromCrowd(agent);
  agent.path_->Clear();
  // Stored even if placing fails, so OnAfterUpdate does not repeat the search until the transform
  // changes again.
  agent.writtenVersion_ = agent.transform().version();
  if (!crowd_) return false;
  NavMeshPoint point;
  if (!query_->SamplePosition(position, agent.SearchExtents(), point)) return false;
  if (!CrowdFits(agent) || static_cast<int>(agents_.size()) > crowdCapacity_) {
    // A crowd sized for every agent; it puts this one back where it stood, so take it out again.
    RebuildCrowd();
    if (!crowd_) return false;
    RemoveFromCrowd(agent);
    agent.path_->Clear();
  }
  dtCrowdAgentParams params{};
  agent.crowdIndex_ = crowd_->addAgent(DetourVector(point.position), &params);
  if (agent.crowdIndex_ < 0) return false;
  // The agent was added with zeroed parameters; the real ones can be set only now that it has an
  // index.
  ApplyParameters(agent);
  agent.Report(NavMeshAgent::Issue::None);
  if (agent.hasDestination_) PlanPath(agent);
  return true;
}

// The agent must be in the crowd and have a requested point. A failure clears the path but leaves
// hasDestination_ set, so the next successful Place tries again.
bool NavigationSystem::PlanPath(NavMeshAgent& agent) {
  const dtCrowdAgent* crowdAgent = crowd_->getAgent(agent.crowdIndex_);
  const NavMeshPoint start{crowdAgent->corridor.getFirstPoly(), FromDetour(crowdAgent->npos)};
  NavMeshPoint target;
  if (!query_->SamplePosition(*agent.requested_, agent.SearchExtents(), target)) {
    agent.path_->Clear();
    agent.Report(NavMeshAgent::Issue::DestinationOffNavMesh);
    return false;
  }
  if (!agent.path_->Plan(*query_, start, target)) {
    agent.Report(NavMeshAgent::Issue::NoPath);
    return false;
  }
  agent.Report(NavMeshAgent::Issue::None);
  return true;
}

bool NavigationSystem::RequestDestination(NavMeshAgent& agent, const Vector3& target) {
  // Kept before the checks, so a request made without a mesh or off it is planned once the agent
  // can be placed.
  agent.requested_ = target;
  agent.hasDestination_ = true;
  if (!crowd_) {
    agent.path_->Clear();
    agent.Report(NavMeshAgent::Issue::NoNavMesh);
    return false;
  }
  if (!agent.isOnNavMesh()) {
    if (!Place(agent, agent.transform().position())) {
      agent.Report(NavMeshAgent::Issue::OffNavMesh);
      return false;
    }
    return agent.path_->active();  // Place plans the kept destination
  }
  return PlanPath(agent);
}

bool NavigationSystem::Warp(NavMeshAgent& agent, const Vector3& position) {
  NavMeshPoint point;
  if (!crowd_ || !query_->SamplePosition(position, agent.SearchExtents(), point)) return false;
  // Cleared only after the point is known to be on the mesh, so a warp to a bad spot leaves the
  // destination alone, and before Place, which would otherwise plan the old destination from the
  // new spot.
  agent.hasDestination_ = false;
  if (!Place(agent, point.position)) return false;
  agent.transform().SetPosition(CrowdPosition(agent));
  agent.writtenVersion_ = agent.transform().version();
  return true;
}

void NavigationSystem::ResetPath(NavMeshAgent& agent) {
  agent.hasDestination_ = false;
  agent.path_->Clear();
  agent.Report(NavMeshAgent::Issue::None);
}

void NavigationSystem::Freeze(NavMeshAgent& agent) {
  if (!agent.isOnNavMesh()) return;
  dtCrowdAgent* crowdAgent = crowd_->getEditableAgent(agent.crowdIndex_);
  // A zero request alone would let the crowd slow the agent within its acceleration limit over
  // several steps; clearing the velocities halts it at once.
  dtVset(crowdAgent->vel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->nvel, 0.0f, 0.0f, 0.0f);
  dtVset(crowdAgent->dvel, 0.0f, 0.0f, 0.0f);
  const float still[3] = {0.0f, 0.0f, 0.0f};
  crowd_->requestMoveVelocity(agent.crowdIndex_, still);
}

void NavigationSystem::ApplyParameters(NavMeshAgent& agent) {
  dtCrowdAgentParams params{};
  // Negative values count as 0. A radius of 0.5 gives a query range of 6.
  params.radius = std::max(agent.radius, 0.0f);
  params.height = std::max(agent.height, 0.0f);
  params.maxAcceleration = std::max(agent.acceleration, 0.0f);
  params.maxSpeed = std::max(agent.speed, 0.0f);
  params.collisionQueryRange = params.radius * 12.0f;
  params.pathOptimizationRange = params.radius * 30.0f;
  params.separationWeight = 2.0f;
  // Only separation and avoidance are left to the crowd; the way along the path arrives as the
  // velocity requested in OnAfterUpdate.
  params.updateFlags = DT_CROWD_SEPARATION | DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = 0;
  params.userData = &agent;
  crowd_->updateAgentParameters(agent.crowdIndex_, &params);
}

// Straight toward the next corner; near the end of the path the speed falls so that the agent can
// brake to rest at its stopping distance, and never carries it past that point in one frame.
Vector3 NavigationSystem::DesiredVelocity(NavMeshAgent& agent, float deltaTime) {
  // The path stays, so the agent can go on along it once it is no longer stopped.
  if (agent.stopped_) {
    Freeze(agent);
    return Vector3::zero;
  }
  if (!agent.path_->active()) return Vector3::zero;
  const Vector3 position = CrowdPosition(agent);
  const NavMeshPathFollower::Corners corners = agent.path_->NextCorners(*query_);
  if (corners.count == 0) {
    Arrive(agent);
    return Vector3::zero;
  }
  float speed = std::max(agent.speed, 0.0f);
  // The full distance left is known only when the end is among the corners found; until then the
  // agent keeps its full speed.
  if (corners.lastIsTarget) {
    float toEnd = Vector3::Distance(position, corners.points[0]);
    for (int i = 1; i < corners.count; ++i) toEnd += Vector3::Distance(corners.points[i - 1], corners.points[i]);
    const float left = toEnd - std::max(agent.stoppingDistance, 0.0f);
    if (left <= kArrivalTolerance) {
      Arrive(agent);
      return Vector3::zero;
    }
    // Braking at constant acceleration a from speed v takes v * v / (2 * a). With acceleration 8
    // and 1 unit left, the limit is sqrt(16) = 4.
    if (agent.autoBraking) speed = std::min(speed, std::sqrt(2.0f * std::max(agent.acceleration, 0.0f) * left));
    // With 0.1 left and a step of 0.05 the cap is 2, which covers just the rest. deltaTime is
    // above 0, as OnAfterUpdate returns early otherwise.
    speed = std::min(speed, left / deltaTime);
  }
  // Aims at the second corner if there is one: the way to the first is already straight, so only a
  // look past it can shorten the corridor.
  const Vector3 next = corners.points[std::min(1, corners.count - 1)];
  agent.path_->ShortcutToward(*query_, next, agent.radius * 30.0f);
  return Horizontal(corners.points[0] - position).normalized() * speed;
}

void NavigationSystem::Arrive(NavMeshAgent& agent) {
  // Without this, the next Place, for instance after a mesh change, would send the agent off to
  // the same point again.
  agent.hasDestination_ = false;
  agent.path_->Clear();
  Freeze(agent);
}

void NavigationSystem::WriteTransform(NavMeshAgent& agent, float deltaTime) {
  Transform& transform = agent.transform();
  const Vector3 position = CrowdPosition(agent);
  const Vector3 heading = Horizontal(CrowdVelocity(agent));
  // A nearly still agent has no steady direction to face. Otherwise the turn is limited per step:
  // an angularSpeed of 120 over 0.05 allows 6.
  if (agent.updateRotation && heading.sqrMagnitude() > kTurnSpeedSqr) {
    const Quaternion rotation = Quaternion::RotateTowards(
        transform.rotation(), Quaternion::LookRotation(heading), agent.angularSpeed * deltaTime);
    transform.SetPositionAndRotation(position, rotation);
  } else {
    transform.SetPosition(position);
  }
  agent.writtenVersion_ = transform.version();
}

// Valid only for an agent in the crowd, as Detour returns null for index -1; test isOnNavMesh or
// the result of Place first.
Vector3 NavigationSystem::CrowdPosition(const NavMeshAgent& agent) const {
  return FromDetour(crowd_->getAgent(agent.crowdIndex_)->npos);
}

Vector3 NavigationSystem::CrowdVelocity(const NavMeshAgent& agent) const {
  return FromDetour(crowd_->getAgent(agent.crowdIndex_)->vel);
}

void NavigationSystem::OnAfterUpdate() {
  // Agents whose transform was moved by code are put where it now stands.
  for (size_t i = 0; i < agents_.size(); ++i) {
    NavMeshAgent& agent = *agents_[i];
    if (agent.transform().version() != agent.writtenVersion_) Place(agent, agent.transform().position());
    if (!agent.isOnNavMesh() && agent.hasDestination_) {
      agent.Report(crowd_ ? NavMeshAgent::Issue::OffNavMesh : NavMeshAgent::Issue::NoNavMesh);
    }
  }
  const float deltaTime = Time::deltaTime();
  // Placing and reporting above also run while time stands still; only movement is skipped.
  if (!crowd_ || deltaTime <= 0.0f) return;

  // A changed radius may no longer fit the crowd.
  for (NavMeshAgent* agent : agents_) {
    if (agent->isOnNavMesh() && !CrowdFits(*agent)) {
      // One rebuild takes the largest radius of all registered agents, so the loop can end here.
      RebuildCrowd();
      break;
    }
  }
  for (NavMeshAgent* agent : agents_) {
    if (!agent->isOnNavMesh()) continue;
    ApplyParameters(*agent);
    const Vector3 velocity = DesiredVelocity(*agent, deltaTime);
    crowd_->requestMoveVelocity(agent->crowdIndex_, DetourVector(velocity));
  }
  // Runs after all requests are in, since avoidance weighs the agents' velocities against each
  // other.
  crowd_->update(deltaTime, nullptr);
  for (NavMeshAgent* agent : agents_) {
    if (!agent->isOnNavMesh()) continue;
    // Avoidance can push an agent off its desired line, so the corridor follows where the crowd
    // really put it.
    if (agent->path_->active()) agent->path_->MoveTo(*query_, CrowdPosition(*agent));
    WriteTransform(*agent, deltaTime);
  }
}
