/*
 * Exercises the currency counter, its labels and its popups in a scene with a screen canvas and a
 * main camera. The counter tests change a value and follow it to three places: the label text, the
 * stored preference and the change event. The popup tests fill a pool while the scene is being
 * built, launch copies from it and step time until they are back. The notice tests sample a fade
 * at chosen moments.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "engine/render/Camera.h"
#include "engine/services/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CashPopup.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/CurrencyLabel.h"
#include "game/economy/GoldBarPoopUp.h"
#include "game/economy/GoldCurrency.h"
#include "game/framework/pooling/PoolController.h"
#include "tests/support/EngineTest.h"
#include "tests/support/SceneBuilders.h"

namespace {
constexpr const char* kGoldItems = "count_gold_item";
}  // namespace

// The fixtures share the game classes' names, so they live in a namespace of their own.
namespace suite {

// A canvas (screen pixels as world space) and a main camera.
class UiScene : public EngineTest {
 protected:
  void SetUp() override {
    canvas_ = &BuildScreenCanvas(engine());
    camera_ = &BuildMainCamera(engine(), Vector3(0, 5, -10));
  }
  GameObject& Element(const char* name) { return engine().CreateObjectWith<RectTransform>(name, canvas_.get()); }
  Ref<Transform> canvas_;
  Ref<Camera> camera_;
};

class Currency : public UiScene {
 protected:
  // A gold-item counter with its label, built as a scene builds it.
  ::GoldCurrency& MakeGold() {
    // The label is assigned before EndBuild, because the tests read its text straight after
    // creation without stepping a frame.
    engine().BeginBuild();
    GameObject& go = Element("GoldItems");
    label_ = &go.AddComponent<Text>();
    auto& gold = go.AddComponent<::GoldCurrency>();
    gold._count = label_.get();
    engine().EndBuild();
    // Subscribing after the build keeps anything raised during creation out of the count.
    gold.OnAddCurrencyEvent.Subscribe(Handler<>([this] { ++announced; }));
    return gold;
  }
  Ref<Text> label_;
  int announced = 0;
};

TEST_F(Currency, AFreshInstallShowsNoGoldItemsAndASavedCountIsShownOnCreation) {
  EXPECT_EQ(MakeGold().Value(), 0);
  EXPECT_EQ(label_->text(), "0");
  // Written behind the live counter's back; only the next counter, which loads on creation, picks
  // it up. MakeGold also points label_ at the new counter's label.
  engine().prefs().SetInt(kGoldItems, 12);
  ::GoldCurrency& loaded = MakeGold();
  EXPECT_EQ(loaded.Value(), 12);
  EXPECT_EQ(label_->text(), "12");
}

TEST_F(Currency, AddMultipliesByTheSumOfTheScalesWhenAsked) {
  struct Case {
    std::vector<int32_t> scales;
    bool isScale;
    int32_t added;
  };
  // The scales are summed, not multiplied together: 5 x (2 + 3) = 25. With no scales, or with 4
  // and -4 summing to zero, the factor is 1, so 5 is still added.
  const Case cases[] = {{{2, 3}, true, 25}, {{}, true, 5}, {{2, 3}, false, 5}, {{4, -4}, true, 5}};
  for (const Case& c : cases) {
    ::GoldCurrency& gold = MakeGold();
    // A new counter loads what the previous case saved, 25 after the first one, so each case
    // starts by setting zero.
    gold.SetValue(0);
    for (int32_t scale : c.scales) gold.TryAddScale(scale);
    gold.Add(5, c.isScale);
    EXPECT_EQ(gold.Value(), c.added);
    EXPECT_EQ(engine().prefs().GetInt(kGoldItems), c.added);
    EXPECT_EQ(label_->text(), std::to_string(c.added));
    Destroy(&gold.gameObject());
    // The old counter has to be gone before the next case builds its own, and destruction is given
    // a frame to finish.
    StepFrames(1);
  }
}

TEST_F(Currency, DecrementStopsAtZeroAndStillSavesAndAnnounces) {
  ::GoldCurrency& gold = MakeGold();
  gold.Add(2, false);
  // Clears the announcement made by Add, so the count below belongs to Decrement alone.
  announced = 0;
  gold.Decrement(3);
  EXPECT_EQ(gold.Value(), 0);
  // The default of -1 tells a saved zero from a missing key.
  EXPECT_EQ(engine().prefs().GetInt(kGoldItems, -1), 0);
  EXPECT_EQ(announced, 1);
}

TEST_F(Currency, SettingTheValueOnlyUpdatesTheView) {
  ::GoldCurrency& gold = MakeGold();
  gold.SetValue(40);
  EXPECT_EQ(label_->text(), "40");
  EXPECT_FALSE(engine().prefs().HasKey(kGoldItems));
  EXPECT_EQ(announced, 0);
}

TEST_F(Currency, AnAdditionPastTheInt32RangeIsRefused) {
  ::GoldCurrency& gold = MakeGold();
  // One below the limit: adding 2 would overflow, while adding 1 lands exactly on the maximum.
  gold.SetValue(std::numeric_limits<int32_t>::max() - 1);
  gold.Add(2, false);
  gold.TryAddScale(std::numeric_limits<int32_t>::max());
  // The scaled amount is 1 x the int32 maximum, which fits by itself; it is the sum with the
  // current value that goes past the range.
  gold.Add(1, true);
  EXPECT_EQ(gold.Value(), std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(announced, 0);
  gold.Add(1, false);
  EXPECT_EQ(gold.Value(), std::numeric_limits<int32_t>::max());
}

TEST_F(Currency, ScalesAreKeptOnceEachAndRemovedOneAtATime) {
  ::GoldCurrency& gold = MakeGold();
  EXPECT_TRUE(gold.TryAddScale(2));
  // A duplicate is refused and leaves the sum at 2 rather than 4.
  EXPECT_FALSE(gold.TryAddScale(2));
  EXPECT_EQ(gold.ScaleCurrency(), 2);
  gold.TryAddScale(3);
  gold.RemoveScale(2);
  EXPECT_EQ(gold.ScaleCurrency(), 3);
  gold.ClearScale();
  // With no scales left the factor is 1, not 0, so a scaled addition still adds its plain amount.
  EXPECT_EQ(gold.ScaleCurrency(), 1);
}

TEST_F(Currency, TheFirstLiveCounterIsTheInstance) {
  ::GoldCurrency& first = MakeGold();
  MakeGold();
  EXPECT_EQ(::GoldCurrency::Instance(), &first);
  Destroy(&first.gameObject());
  StepFrames(1);
  // The second counter is still alive but does not take over, so callers of Instance must expect
  // null once the first is destroyed.
  EXPECT_EQ(::GoldCurrency::Instance(), nullptr);
}

class CurrencyLabel : public UiScene {};

TEST_F(CurrencyLabel, ShowsTheValueAndPunchesTheScale) {
  GameObject& go = Element("GoldLabel");
  // A starting scale other than 1 shows that the transition values are multiplied by it: the peak
  // is 2 x 1.5 = 3, not 1.5.
  go.transform().SetLocalScale(Vector3(2, 2, 2));
  auto& label = go.AddComponent<::CurrencyLabel>();
  label.currencyCountText = &go.AddComponent<Text>();
  label.scaleTransitionData = {1.0f, 1.5f, 0.2f};
  label.SetCurrencyValue(120);
  EXPECT_EQ(label.CountTextValue(), "120");
  StepSeconds(0.2f);
  EXPECT_NEAR(go.transform().localScale().x, 3.0f, 0.05f);  // initial x end value
  // The way back takes as long as the way up; the extra 0.02 seconds lets the last step land on
  // the exact start scale.
  StepSeconds(0.22f);
  EXPECT_EQ(go.transform().localScale(), Vector3(2, 2, 2));  // initial x start value

  // Adds ten to the number shown, 120 to 130. Text that is not a number, as set below, is left
  // alone.
  label.TestSetCurrencyValue();
  EXPECT_EQ(label.CountTextValue(), "130");
  label.currencyCountText->SetText("lots");
  label.TestSetCurrencyValue();
  EXPECT_EQ(label.CountTextValue(), "lots");
}

class CurrencyController : public UiScene {
 protected:
  // A general pool whose CashPopup pool holds `popups` copies, a popup target and the controller.
  ::CurrencyController& Build(int popups) {
    engine().BeginBuild();
    target_ = &static_cast<RectTransform&>(Element("Target").transform());
    target_->SetPosition(Vector3(900, 1800, 0));
    auto& pools = engine().CreateObject("Pools").AddComponent<::PoolController>();
    // One item is pushed for each type value from 0 to 5, so an item's index equals its type. Only
    // the CashPopup item gets a prefab and an amount; the others just hold a parent.
    for (int type = 0; type < 6; ++type) {
      ::PoolController::PoolItem item;
      item.parent = canvas_.get();
      if (type == static_cast<int>(::PoolController::PooledObjectType::CashPopup)) {
        item.pooledObject = Prefab("CashPopup", [](GameObject& root) { root.AddComponent<::CashPopup>(); });
        item.pooledAmount = popups;
      }
      pools.itemsToPool.push_back(item);
    }
    auto& controller = engine().CreateObject("Currency").AddComponent<::CurrencyController>();
    controller._popupTarget = target_.get();
    engine().EndBuild();
    return controller;
  }
  ::CashPopup* ActivePopup() {
    // Returns the first popup found, or null. Copies resting in the pool are inactive and are not
    // found, which lets the tests count the flying ones.
    for (::CashPopup* popup : FindObjectsOfType<::CashPopup>()) return popup;
    return nullptr;
  }
  Ref<RectTransform> target_;
};

TEST_F(CurrencyController, APopupAppearsOverTheWorldPointAndFliesBackIntoThePool) {
  ::CurrencyController& controller = Build(3);
  EXPECT_EQ(::CurrencyController::Get(), &controller);
  const Vector3 origin(1, 0, 4);
  controller.GenerateAcceptPopup(origin);
  ::CashPopup* popup = ActivePopup();
  ASSERT_NE(popup, nullptr);
  const Vector3 screen = camera_->WorldToScreenPoint(origin);
  // The canvas uses screen pixels as world space, so the projected x and y serve directly as the
  // position, while the camera depth in z is dropped.
  EXPECT_EQ(popup->transform().position(), Vector3(screen.x, screen.y, 0));
  // Keeps hold of the object, since ActivePopup can no longer find it once it is back in the pool.
  Ref<GameObject> popupObject(popup->gameObject());
  // The flight is still under way at 0.4 seconds and over by 0.8, leaving the copy at the target's
  // position.
  StepSeconds(0.4f);
  EXPECT_TRUE(popupObject->activeSelf());
  StepSeconds(0.4f);
  EXPECT_FALSE(popupObject->activeSelf());
  EXPECT_EQ(popupObject->transform().position(), Vector3(900, 1800, 0));
}

TEST_F(CurrencyController, AnExhaustedPoolShowsNoPopup) {
  ::CurrencyController& controller = Build(2);
  controller.GenerateAcceptPopup(Vector3::zero);
  controller.GenerateAcceptPopup(Vector3::zero);
  EXPECT_EQ(FindObjectsOfType<::CashPopup>().size(), 2u);
  controller.GenerateAcceptPopup(Vector3::zero);  // both copies are flying
  EXPECT_EQ(FindObjectsOfType<::CashPopup>().size(), 2u);
  StepSeconds(0.8f);
  EXPECT_TRUE(FindObjectsOfType<::CashPopup>().empty());
}

class CashPopup : public UiScene {};

TEST_F(CashPopup, APopupWithoutATargetGoesBackAtOnce) {
  GameObject& go = Element("Popup");
  auto& popup = go.AddComponent<::CashPopup>();
  popup.Launch();
  // No frame is stepped, so the return has to happen inside Launch itself.
  EXPECT_FALSE(go.activeSelf());
}

class GoldBarPoopUp : public UiScene {};

TEST_F(GoldBarPoopUp, OpenFadesInHoldsAndFadesOut) {
  GameObject& go = Element("GoldBarNotice");
  auto& notice = go.AddComponent<::GoldBarPoopUp>();
  auto& group = go.AddComponent<CanvasGroup>();
  notice._canvasGroup = &group;
  EXPECT_EQ(::GoldBarPoopUp::Get(), &notice);
  notice.Open();
  EXPECT_FLOAT_EQ(group.alpha(), 0.02f);  // from 0, the first step runs at once
  StepSeconds(0.5f);  // 25 physics steps of 0.02 alpha
  EXPECT_NEAR(group.alpha(), 0.5f, 0.03f);
  // At 0.02 alpha per 0.02 second step the fade takes 50 steps, one second; 1.1 seconds have now
  // passed.
  StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  // The total is now 3.4 seconds, still within the hold. The next sample, at 4.1, falls in the
  // fade out, and the last, at 5.1, after it.
  StepSeconds(2.3f);
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
  StepSeconds(0.7f);
  EXPECT_GT(group.alpha(), 0.0f);
  EXPECT_LT(group.alpha(), 1.0f);
  StepSeconds(1.0f);
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

TEST_F(GoldBarPoopUp, WithoutACanvasGroupOpenDoesNothing) {
  auto& notice = Element("GoldBarNotice").AddComponent<::GoldBarPoopUp>();
  notice.Open();
  StepFrames(3);
  // A missing group must be passed over quietly, without even a log entry.
  EXPECT_TRUE(logCapture().entries().empty());
}

}  // namespace suite
