/*
 * Follows a single stack item from loose to picked up and back, together with the colour shifter a
 * gem can carry. The tests call the item's methods directly, without a stack, and then read its
 * state, body, collider and material. Counting goes through the preferences, which outlive a
 * restart, so tests that make several pickups compare differences or set the counter first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/tools/PlayerPrefsWrapper.h"
#include "game/stack/GemColourShifter.h"
#include "tests/stack/StackScene.h"
#include "tests/support/EngineTest.h"

using namespace stack_test;
using Ovek_Framework::Tools::PlayerPrefsWrapper;

namespace {
// Outside the suite namespace plain StackItem still means the game class, so no leading :: is
// needed.
int SavedGems() { return PlayerPrefsWrapper::GetInt(StackItem::GEM_COUNT_PREFS_KEY); }

// Items are not handed this counter. Its presence in the scene is enough for PickUpGold to reach
// it.
GoldCurrency& MakeGoldCurrency(Engine& engine) {
  return engine.CreateObject("GoldItems").AddComponent<GoldCurrency>();
}
}  // namespace

namespace suite {

class StackItem : public EngineTest {
 protected:
  ::StackItem& MakeLoose(bool gold) { return MakeItem(engine(), gold, {0, 5, 0}, true); }
};

TEST_F(StackItem, PickupParksTheBodyAndCountsOnlyNewGems) {
  struct Case {
    const char* name;
    bool gold;
    bool isTryGold;
    bool isSale;
    bool colliderStaysOn;
    int gemCountAdded;
  };
  // The collider stays on only for gold picked up without try gold. The counter rises only for
  // gems that are not a sale, which is how a restored gem avoids being counted twice.
  const Case cases[] = {
      {"gem", false, false, false, false, 1},
      {"restored gem", false, false, true, false, 0},
      {"gem, try gold", false, true, false, false, 1},
      {"gold", true, false, false, true, 0},
      {"gold, try gold", true, true, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::StackItem& item = MakeLoose(c.gold);
    int pickedUp = 0;
    // The handler refers to a counter that lives for one pass of the loop, so every case makes its
    // own item and picks it up within that pass.
    item.OnItemPickedUp.Subscribe([&pickedUp] { ++pickedUp; });
    // The saved counter runs on from case to case, so each case checks the difference and not the
    // total.
    const int before = SavedGems();
    item.ProcessPickup(c.isTryGold, c.isSale);
    EXPECT_EQ(item.CurrentItemState(), StackItemState::PickedUp);
    EXPECT_TRUE(item.GetIsPickUp());
    EXPECT_EQ(pickedUp, 1);
    const Rigidbody* body = item.GetComponent<Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    EXPECT_EQ(item.GetCollider()->enabled(), c.colliderStaysOn);
    EXPECT_EQ(SavedGems() - before, c.gemCountAdded);
  }
}

TEST_F(StackItem, TheGemCounterSurvivesARestartAndStopsAtTheIntLimit) {
  MakeLoose(false).ProcessPickup(false, false);
  MakeLoose(false).ProcessPickup(false, false);
  Restart();
  EXPECT_EQ(SavedGems(), 2);

  // One more gem would overflow a signed 32-bit counter, so the pickup has to leave it at the
  // maximum.
  PlayerPrefsWrapper::SetInt(::StackItem::GEM_COUNT_PREFS_KEY, std::numeric_limits<int32_t>::max());
  MakeLoose(false).ProcessPickup(false, false);
  EXPECT_EQ(SavedGems(), std::numeric_limits<int32_t>::max());
}

TEST_F(StackItem, GoldHandedToThePlayerBecomesATriggerAndIsCounted) {
  GoldCurrency& goldItems = MakeGoldCurrency(engine());
  ::StackItem& gold = MakeLoose(true);
  // Switched off first, so that finding it enabled shows that PickUpGold turned it on.
  gold.GetCollider()->SetEnabled(false);
  gold.PickUpGold(false);
  EXPECT_TRUE(gold.GetCollider()->enabled());
  EXPECT_TRUE(gold.GetCollider()->isTrigger());
  EXPECT_EQ(gold.CurrentItemState(), StackItemState::PickedUp);
  EXPECT_EQ(goldItems.Value(), 1);
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(GoldCurrency::PREFS_KEY), 1);

  MakeLoose(true).PickUpGold(true);  // a sale is not counted
  EXPECT_EQ(goldItems.Value(), 1);
}

TEST_F(StackItem, GoldHandedOverWithoutACounterIsStillPickedUp) {
  ::StackItem& gold = MakeLoose(true);
  gold.PickUpGold(false);
  EXPECT_EQ(gold.CurrentItemState(), StackItemState::PickedUp);
  // The saved gold stays at 0 because the item does not write it itself when no counter is in the
  // scene.
  EXPECT_EQ(PlayerPrefsWrapper::GetInt(GoldCurrency::PREFS_KEY), 0);
}

TEST_F(StackItem, ResetMakesAPickedUpItemLooseAgain) {
  ::StackItem& gem = MakeLoose(false);
  // The scale differs both from 1 and from the 3 set below, so the final check can only pass if
  // the reset takes it from itemScale.
  gem.itemScale = {0.7f, 0.7f, 0.7f};
  gem.ProcessPickup(false, false);
  gem.transform().SetLocalScale({3, 3, 3});
  gem.ResetSelf();
  EXPECT_EQ(gem.CurrentItemState(), StackItemState::AvailableForPickup);
  EXPECT_FALSE(gem.GetIsPickUp());
  const Rigidbody* body = gem.GetComponent<Rigidbody>();
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
  EXPECT_TRUE(gem.GetCollider()->enabled());
  EXPECT_EQ(gem.transform().localScale(), Vector3(0.7f, 0.7f, 0.7f));
}

TEST_F(StackItem, AThrowIsAnImpulseOnTheBody) {
  ::StackItem& gem = MakeLoose(false);
  // Without gravity the impulse is the only thing that changes the velocity. Divided by the mass
  // of 2, (1, 2, -4) gives (0.5, 1, -2).
  gem.GetComponent<Rigidbody>()->SetUseGravity(false);
  gem.GetComponent<Rigidbody>()->SetMass(2.0f);
  gem.AddThrowForce({1, 2, -4});
  StepFrames(1);
  const Vector3 v = gem.GetComponent<Rigidbody>()->velocity();
  EXPECT_NEAR(v.x, 0.5f, 1e-3f);
  EXPECT_NEAR(v.y, 1.0f, 1e-3f);
  EXPECT_NEAR(v.z, -2.0f, 1e-3f);
}

TEST_F(StackItem, AnItemWithoutBodyOrColliderCopesWithEveryOperation) {
  ::StackItem& bare = MakeItem(engine(), false);
  // This item is made without a body and a collider. Each call has to cope with that and still
  // update the state, which the final reset brings back to loose.
  bare.AddThrowForce(Vector3::up);
  bare.ProcessPickup(true, true);
  bare.PickUpGold(true);
  bare.ResetSelf();
  EXPECT_EQ(bare.GetCollider(), nullptr);
  EXPECT_EQ(bare.CurrentItemState(), StackItemState::AvailableForPickup);
}

class GemColourShifter : public EngineTest {
 protected:
  // A gem with a rendered shifter: hue 0.3..0.4, saturation 0.2 -> 0.9 over 1 s, value 0.8.
  ::GemColourShifter& Make() {
    engine().BeginBuild();
    GameObject& go = engine().CreateObject("Gem");
    go.AddComponent<MeshRenderer>();
    gem = &AddItem(go, false, false);
    auto& shifter = go.AddComponent<::GemColourShifter>();
    shifter.hData = {0.3f, 0.4f, 0.0f};
    shifter.sData = {0.2f, 0.9f, 1.0f};
    // Both ends of the value are equal, so expected colours can use 0.8 throughout. The starting
    // hue is not fixed, so the tests read it back from currentH.
    shifter.vData = {0.8f, 0.8f, 0.0f};
    gem->colourShifter = &shifter;
    engine().EndBuild();
    return shifter;
  }
  static Color Hsv(float h, float s, float v) { return Color::HSVToRGB(h, s, v, true); }

  ::StackItem* gem = nullptr;
};

TEST_F(GemColourShifter, StartsWithinItsRangesAndShowsItsColourEveryFrame) {
  ::GemColourShifter& shifter = Make();
  EXPECT_GE(shifter.currentH, 0.3f);
  EXPECT_LE(shifter.currentH, 0.4f);
  EXPECT_FLOAT_EQ(shifter.currentS, 0.2f);
  EXPECT_FLOAT_EQ(shifter.currentV, 0.8f);
  ASSERT_NE(shifter.shiftMaterial, nullptr);
  // The shifter works on the renderer's own material, so a colour set there is the one the gem
  // shows.
  EXPECT_EQ(shifter.shiftMaterial, gem->GetComponent<MeshRenderer>()->material());
  StepFrames(1);
  EXPECT_EQ(shifter.shiftMaterial->color(), Hsv(shifter.currentH, shifter.currentS, 0.8f));
}

TEST_F(GemColourShifter, SaturationSwingsBetweenItsEndsOnceItsDelayHasPassed) {
  ::GemColourShifter& shifter = Make();
  float highest = shifter.currentS;
  float lowest = shifter.currentS;
  for (int frame = 0; frame < 300; ++frame) {  // 6 s: the start delay is at most 3 s
    StepFrames(1);
    highest = std::max(highest, shifter.currentS);
    lowest = std::min(lowest, shifter.currentS);
    if (frame > 200) EXPECT_LT(shifter.currentS, 0.9f + 1e-4f);
  }
  // Saturation is sampled once a frame, so the highest sample may fall a little short of the 0.9
  // end.
  EXPECT_GT(highest, 0.85f);
  EXPECT_GE(lowest, 0.2f - 1e-4f);
}

TEST_F(GemColourShifter, APickedUpGemKeepsOneFixedColourEvenWhenReused) {
  ::GemColourShifter& shifter = Make();
  // Longer than the longest start delay of 3 s, so the saturation is already swinging when the gem
  // is picked up.
  StepSeconds(4.0f);
  gem->ProcessPickup(false, true);
  EXPECT_FALSE(shifter.isShiftingColour);
  // The fixed colour keeps the current hue but takes the low end of the saturation, wherever the
  // swing happened to be.
  const Color fixed = Hsv(shifter.currentH, 0.2f, 0.8f);
  EXPECT_EQ(shifter.shiftMaterial->color(), fixed);
  gem->ResetSelf();
  // One second is a full swing, so any shifting resumed by the reset would show as a changed
  // colour.
  StepSeconds(1.0f);
  EXPECT_EQ(shifter.shiftMaterial->color(), fixed);
}

TEST_F(GemColourShifter, HueIsSetWithinTheSpreadOnlyForShiftingItems) {
  ::GemColourShifter& shifter = Make();
  // The hue is spread around the given value, so it is set 20 times. The allowed 0.55 to 0.65 lies
  // outside the starting range of 0.3 to 0.4.
  for (int i = 0; i < 20; ++i) {
    gem->SetColour(0.6f);
    EXPECT_GE(shifter.currentH, 0.6f - 0.05f);
    EXPECT_LE(shifter.currentH, 0.6f + 0.05f);
  }
  gem->_isColourShifter = false;
  gem->SetColour(0.1f);
  // Had the call taken effect, the hue would be at most 0.15. It keeps its last value of at least
  // 0.55.
  EXPECT_GT(shifter.currentH, 0.5f);
}

}  // namespace suite
