/*
 * Tests particle emission, lifetime, playback control and motion by stepping a live engine, and
 * colour gradients on their own. Most tests build a system with Make, start it with Play or Emit,
 * advance it with StepFrames or StepSeconds, and then read the particle count or the particles
 * themselves. Make silences the rate and the start speed, so a test sees only the emission and
 * movement it switches on. Long lifetimes are used where the live count has to equal the number
 * emitted so far.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Engine.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "tests/math/MathTestSupport.h"
#include "tests/support/EngineTest.h"

class RenderParticles : public EngineTest {
 protected:
  // A system configured before it becomes live (as a scene builder would), not playing on awake.
  ParticleSystem& Make(const std::function<void(ParticleSystem&)>& configure = {},
                       Transform* parent = nullptr) {
    // The build bracket holds the new system back until configure has run; settings made after
    // EndBuild would come too late for waking.
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("Sparks", parent);
    auto& ps = go.AddComponent<ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.startSpeed = 0.0f;
    ps.emission.rateOverTime = 0.0f;
    // Runs after the quiet defaults so that a test can override them. An empty std::function
    // converts to false, and calling it would throw.
    if (configure) configure(ps);
    engine().EndBuild();
    return ps;
  }
};

TEST_F(RenderParticles, BurstProbabilityZeroNeverFiresAndOneAlwaysFires) {
  struct Case {
    float probability;
    int cycles;
  };
  // One repetition and four are both tried, so the probability is checked for repeated bursts as
  // well as single ones.
  for (const Case c : {Case{0.0f, 1}, Case{1.0f, 1}, Case{0.0f, 4}, Case{1.0f, 4}}) {
    SCOPED_TRACE(::testing::Message() << "probability " << c.probability << " cycles " << c.cycles);
    ParticleSystem& ps = Make([&](ParticleSystem& p) {
      p.main.duration = 0.5f;
      p.main.loop = true;
      // Longer than the whole run, so nothing expires and the count is the total emitted.
      p.main.startLifetime = 100.0f;
      // Three particles at 0.1 s, repeated every 0.05 s. With four repetitions the last falls at
      // 0.25 s, well inside the 0.5 s cycle.
      p.emission.bursts = {{0.1f, 3, c.cycles, 0.05f, c.probability}};
    });
    ps.Play();
    StepSeconds(5.0f);  // ten cycles
    // Four repetitions give 10 * 3 * 4 = 120 particles and a single one gives 30.
    EXPECT_EQ(ps.particleCount(), c.probability > 0 ? 10 * 3 * c.cycles : 0);
    Destroy(&ps.gameObject());
    StepFrames(1);
  }
}

// With 200 independent chances at one half, the mean is 100 and the standard deviation about 7.
// The limits of 50 and 150 lie seven deviations away, so a random failure is practically
// impossible while a stuck result is still caught.
TEST_F(RenderParticles, BurstProbabilityBetweenFiresSomeRepetitions) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.main.duration = 0.1f;
    p.main.startLifetime = 100.0f;
    p.emission.bursts = {{0.0f, 1, 1, 0.01f, 0.5f}};
  });
  ps.Play();
  StepSeconds(20.0f);  // 200 cycles
  EXPECT_GT(ps.particleCount(), 50);
  EXPECT_LT(ps.particleCount(), 150);
}

TEST_F(RenderParticles, CountNeverExceedsMaxParticles) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.main.maxParticles = 7;
    p.main.startLifetime = 0.3f;
    // Rate and burst both ask for far more than 7, so the cap is under pressure from two sources
    // at once.
    p.emission.rateOverTime = 1000.0f;
    p.emission.bursts = {{0.0f, 50}};
  });
  ps.Play();
  // Tracks the peak to show that the cap is reached; a system that emitted nothing would also stay
  // below it.
  int highest = 0;
  for (int frame = 0; frame < 100; ++frame) {
    StepFrames(1);
    highest = std::max(highest, ps.particleCount());
    ASSERT_LE(ps.particleCount(), 7);
  }
  EXPECT_EQ(highest, 7);
  // Manual emission obeys the same cap: it can fill free places but the rest of the 20 are
  // dropped.
  ps.Emit(20);
  EXPECT_EQ(ps.particleCount(), 7);
  ps.main.maxParticles = 3;  // lowering the cap drops the oldest on the next step
  StepFrames(1);
  EXPECT_LE(ps.particleCount(), 3);
}

TEST_F(RenderParticles, RateOverTimeEmitsItsAverage) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = 100.0f;
    p.emission.rateOverTime = 15.0f;
  });
  ps.Play();
  StepSeconds(2.0f);
  // 15 per second for 2 s is 30; the tolerance of one covers a particle due right at the last
  // frame boundary.
  EXPECT_NEAR(ps.particleCount(), 30, 1);
}

// Two systems with the same settings run side by side, so the stop behaviour is the only
// difference between them.
TEST_F(RenderParticles, StopLetsParticlesDieWhileStopAndClearRemovesThem) {
  auto configure = [](ParticleSystem& p) {
    p.main.startLifetime = 1.0f;
    p.emission.rateOverTime = 20.0f;
  };
  ParticleSystem& soft = Make(configure);
  ParticleSystem& hard = Make(configure);
  soft.Play();
  hard.Play();
  // At 20 per second this leaves about ten particles, born at different times, so they also die at
  // different times.
  StepSeconds(0.5f);
  ASSERT_GT(soft.particleCount(), 5);
  ASSERT_TRUE(soft.isPlaying() && soft.isEmitting());

  soft.Stop(ParticleSystemStopBehavior::StopEmitting);
  hard.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(soft.isEmitting());
  // After an explicit Stop isPlaying is false at once, even with particles alive. A cycle that
  // simply runs out keeps it true until the last particle dies, as the test without looping shows.
  EXPECT_FALSE(soft.isPlaying());
  EXPECT_TRUE(soft.IsAlive());
  EXPECT_EQ(hard.particleCount(), 0);
  EXPECT_FALSE(hard.IsAlive());

  // Without new emission the count can only fall or stay level, so each frame is compared with the
  // one before.
  int last = soft.particleCount();
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames(1);
    ASSERT_LE(soft.particleCount(), last) << "no emission after Stop";
    last = soft.particleCount();
  }
  EXPECT_GT(last, 0) << "the youngest are still alive";
  // Long enough for the youngest particles, born just before Stop, to pass their lifetime of 1 s.
  StepSeconds(0.6f);
  EXPECT_EQ(soft.particleCount(), 0);
  EXPECT_TRUE(soft.isStopped());
  EXPECT_EQ(hard.particleCount(), 0);
}

TEST_F(RenderParticles, ParticlesExpireAfterTheirLifetimeAndClearRemovesThem) {
  ParticleSystem& ps = Make([](ParticleSystem& p) { p.main.startLifetime = 0.5f; });
  ps.Emit(3);
  EXPECT_EQ(ps.particleCount(), 3) << "Emit works without Play";
  // The two steps bracket the lifetime of 0.5 s: all three particles live at 0.4 s and none at 0.6
  // s. They age although Play was never called.
  StepSeconds(0.4f);
  EXPECT_EQ(ps.particleCount(), 3);
  EXPECT_NEAR(ps.particles().front().age, 0.4f, 0.021f);
  StepSeconds(0.2f);
  EXPECT_EQ(ps.particleCount(), 0);

  ps.Emit(4);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(RenderParticles, WithoutLoopTheCycleRunsOnceAndPlayingEndsWithTheLastParticle) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.main.duration = 0.5f;
    p.main.loop = false;
    p.main.startLifetime = 0.4f;
    // Four particles live from 0 to 0.4 s and two from 0.3 to 0.7 s, while the cycle ends at 0.5
    // s. The checks at 0.45, 0.6 and 0.9 s fall between these events.
    p.emission.bursts = {{0.0f, 4}, {0.3f, 2}};
  });
  ps.Play();
  StepSeconds(0.45f);
  EXPECT_EQ(ps.particleCount(), 2) << "the first burst died at 0.4 s";
  StepSeconds(0.15f);
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "still showing particles";
  StepSeconds(0.3f);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  // Runs for two more cycle lengths, enough for a wrongly looping system to fire again.
  StepSeconds(1.0f);
  EXPECT_EQ(ps.particleCount(), 0) << "the bursts do not come back";
  ps.Play();
  StepFrames(1);
  EXPECT_EQ(ps.particleCount(), 4) << "Play starts a new cycle";
}

TEST_F(RenderParticles, PlayStopAndClearReachChildSystemsUnlessAskedNotTo) {
  auto configure = [](ParticleSystem& p) {
    p.main.startLifetime = 10.0f;
    p.emission.rateOverTime = 50.0f;
  };
  ParticleSystem& parent = Make(configure);
  ParticleSystem& child = Make(configure, &parent.transform());
  // A third level shows that calls travel down the whole hierarchy and not just to direct
  // children.
  ParticleSystem& grandchild = Make(configure, &child.transform());
  parent.Play();
  EXPECT_TRUE(child.isPlaying() && grandchild.isPlaying());
  StepSeconds(0.2f);
  // Passing false limits the call to this system; without the argument the children are included.
  parent.Clear(false);
  EXPECT_EQ(parent.particleCount(), 0);
  EXPECT_GT(child.particleCount(), 0);
  parent.Stop(false, ParticleSystemStopBehavior::StopEmitting);
  EXPECT_FALSE(parent.isEmitting());
  EXPECT_TRUE(child.isEmitting());
  parent.Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_FALSE(child.isEmitting() || grandchild.isEmitting());
  EXPECT_EQ(grandchild.particleCount(), 0);
  child.Play(false);
  EXPECT_TRUE(child.isPlaying());
  EXPECT_FALSE(grandchild.isPlaying());
}

TEST_F(RenderParticles, PlayOnAwakeAndDeactivationClears) {
  // Built by hand because Make turns playOnAwake off, and this test relies on its default.
  engine().BeginBuild();
  GameObject& go = engine().CreateObject("Dust");
  auto& ps = go.AddComponent<ParticleSystem>();
  ps.main.startLifetime = 10.0f;
  ps.emission.rateOverTime = 50.0f;
  engine().EndBuild();
  EXPECT_TRUE(ps.isPlaying());
  StepSeconds(0.2f);
  EXPECT_GT(ps.particleCount(), 0);
  // Deactivating clears and stops at once, without a frame in between, and activating again starts
  // playback as on the first awake.
  go.SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.isPlaying());
  go.SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
}

TEST_F(RenderParticles, SimulationSpaceDecidesWhetherParticlesFollowTheSystem) {
  ParticleSystem& local = Make([](ParticleSystem& p) { p.main.startLifetime = 10.0f; });
  ParticleSystem& world = Make([](ParticleSystem& p) {
    p.main.startLifetime = 10.0f;
    p.main.simulationSpace = ParticleSystemSimulationSpace::World;
  });
  for (ParticleSystem* ps : {&local, &world}) {
    // Without a shape the particle is born exactly at the system's position, and with Make's zero
    // start speed it stays there, so only the later move can separate the two results.
    ps->shape.enabled = false;
    ps->transform().SetPosition({1, 2, 3});
    ps->Emit(1);
    ps->transform().SetPosition({5, 2, 3});
  }
  StepFrames(1);
  // WorldPosition applies the simulation space: the local particle moves along to x = 5, the world
  // one stays at x = 1.
  EXPECT_TRUE(VecNear(local.WorldPosition(local.particles()[0]), {5, 2, 3}, 1e-5f));
  EXPECT_TRUE(VecNear(world.WorldPosition(world.particles()[0]), {1, 2, 3}, 1e-5f));
}

TEST_F(RenderParticles, ShapesSpeedAndGravityMoveParticles) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = 10.0f;
    p.main.startSpeed = 2.0f;
    p.shape.shapeType = ParticleSystemShapeType::Sphere;
    p.shape.radius = 0.5f;
  });
  ps.Emit(50);
  for (const Particle& p : ps.particles()) {
    EXPECT_LE(p.position.magnitude(), 0.5f + 1e-5f);
    EXPECT_NEAR(p.velocity.magnitude(), 2.0f, 1e-4f);
    // The small negative limit allows for a particle born at the very centre, where the dot
    // product is about zero.
    EXPECT_GT(Vector3::Dot(p.velocity, p.position), -1e-6f) << "outwards from the centre";
  }
  // Old particles would live for 10 s and fail the checks of the next shape, so they are removed
  // first.
  ps.Clear();
  ps.shape.shapeType = ParticleSystemShapeType::Cone;
  ps.shape.angle = 30.0f;
  ps.shape.radius = 0.0f;
  ps.Emit(50);
  for (const Particle& p : ps.particles()) {
    // The cone angle is measured from the forward axis to the side, so 30 means a full opening of
    // 60 degrees.
    EXPECT_LE(Vector3::Angle(p.velocity, Vector3::forward), 30.0f + 1e-3f);
  }
  ps.Clear();
  ps.main.startSpeed = 0.0f;
  ps.main.gravityModifier = 1.0f;
  ps.shape.enabled = false;
  ps.Emit(1);
  StepSeconds(1.0f);
  EXPECT_NEAR(ps.particles()[0].velocity.y, -9.81f, 0.05f);
  // Free fall covers 9.81 / 2 = 4.9 units in 1 s; the limit of -4 leaves room for the error of
  // stepping in frames.
  EXPECT_LT(ps.particles()[0].position.y, -4.0f);
}

TEST_F(RenderParticles, ColourAndSizeFollowTheirLifetimeCurves) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.main.startLifetime = 1.0f;
    p.main.startSize = 2.0f;
    p.main.startColor = Color(1, 1, 1, 1);
    p.colorOverLifetime.enabled = true;
    p.colorOverLifetime.color = Gradient::Between(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    p.sizeOverLifetime.enabled = true;
    p.sizeOverLifetime.startMultiplier = 1.0f;
    p.sizeOverLifetime.endMultiplier = 0.0f;
  });
  ps.Emit(1);
  // Checked before any frame has run, so the curves have to be applied at emission as well as
  // during updates.
  EXPECT_TRUE(ColorNear(ps.particles()[0].color, Color(1, 0, 0, 1), 1e-5f));
  EXPECT_FLOAT_EQ(ps.particles()[0].size, 2.0f);
  StepSeconds(0.5f);
  EXPECT_TRUE(ColorNear(ps.particles()[0].color, Color(0.5f, 0, 0.5f, 0.5f), 0.02f));
  // Halfway through its life the multiplier is 0.5, which makes the start size of 2 appear as 1.
  EXPECT_NEAR(ps.particles()[0].size, 1.0f, 0.05f);
}

TEST(RenderGradient, EvaluatesKeysAndBlendsBetweenThem) {
  const Gradient g({{Color::blue, 1.0f}, {Color::red, 0.0f}, {Color::green, 0.5f}},  // any order
                   {{1.0f, 0.2f}, {0.0f, 0.8f}});
  struct Sample {
    float t;
    Color expected;
  };
  // Colour and alpha blend between separate keys. At 0.25 the colour is halfway from red to green,
  // while alpha has gone 0.05 of the 0.6 between its own keys: 1 - 0.0833 = 0.9167. Times outside
  // 0 to 1 take the end values.
  const Sample samples[] = {
      {0.0f, {1, 0, 0, 1}},
      {0.5f, {0, 1, 0, 0.5f}},
      {1.0f, {0, 0, 1, 0}},
      {0.25f, {0.5f, 0.5f, 0, 0.9166667f}},
      {0.75f, {0, 0.5f, 0.5f, 0.0833333f}},
      {0.1f, {0.8f, 0.2f, 0, 1}},  // before the first alpha key: its value
      {-3.0f, {1, 0, 0, 1}},
      {7.0f, {0, 0, 1, 0}},
  };
  for (const Sample& s : samples) {
    EXPECT_TRUE(ColorNear(g.Evaluate(s.t), s.expected, 1e-5f)) << "t = " << s.t;
  }
  EXPECT_TRUE(ColorNear(Gradient().Evaluate(0.3f), Color::white, 0)) << "no keys: white";
  // Two keys at the same time make a hard step: there is no span to blend over, and their given
  // order decides which colour lies on which side.
  const Gradient step({{Color::red, 0.5f}, {Color::blue, 0.5f}}, {});
  EXPECT_TRUE(ColorNear(step.Evaluate(0.49f), Color::red, 0));
  EXPECT_TRUE(ColorNear(step.Evaluate(0.51f), Color::blue, 0));
}
