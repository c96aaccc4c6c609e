/*
 * Checks the easing curves as plain functions of time, with no engine running. One part compares
 * single points with a table of known values, each as a test of its own. The other checks rules
 * that hold for whole groups of curves: fixed ends, clamped time, symmetry, and Out curves
 * mirroring In curves. A mistake between the table's points can therefore still show up as a
 * broken rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace {
// One point on a curve: t is the share of the duration that has passed, and expected is the
// progress there, which Back and Elastic curves may take below 0 or above 1.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Values worked out by hand from the closed forms (e.g. OutBounce(0.5) = 7.5625 * (0.5 - 1.5 /
// 2.75)^2 + 0.75), not from the code under test.
const EaseCase kKnownValues[] = {
    {Ease::Linear, 0.25f, 0.25f},
    {Ease::Linear, 0.5f, 0.5f},
    {Ease::InSine, 0.5f, 0.29289322f},
    {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.25f, 0.0625f},
    {Ease::InQuad, 0.5f, 0.25f},
    {Ease::OutQuad, 0.25f, 0.4375f},
    {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InOutQuad, 0.75f, 0.875f},
    {Ease::InCubic, 0.5f, 0.125f},
    {Ease::OutCubic, 0.25f, 0.578125f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},
    {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InQuint, 0.5f, 0.03125f},
    {Ease::OutQuint, 0.25f, 0.76269531f},
    {Ease::InExpo, 0.5f, 0.03125f},
    {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},
    {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InBack, 0.5f, -0.08769750f},
    {Ease::OutBack, 0.5f, 1.08769750f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InElastic, 0.5f, -0.015625f},
    {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::OutBounce, 0.25f, 0.47265625f},
    {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InBounce, 0.5f, 0.234375f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

// GoogleTest needs names that are unique and made of letters, digits and underscores, so t becomes
// whole hundredths: 0.25 on OutBounce gives OutBounce_at_25. Two rows for one curve must therefore
// differ in those hundredths.
std::string CaseName(const ::testing::TestParamInfo<EaseCase>& info) {
  return std::string(EaseName(info.param.ease)) + "_at_" +
         std::to_string(static_cast<int>(info.param.t * 100));
}

// (In, Out) pairs of each family.
const std::pair<Ease, Ease> kFamilies[] = {
    {Ease::InSine, Ease::OutSine},       {Ease::InQuad, Ease::OutQuad},
    {Ease::InCubic, Ease::OutCubic},     {Ease::InQuart, Ease::OutQuart},
    {Ease::InQuint, Ease::OutQuint},     {Ease::InExpo, Ease::OutExpo},
    {Ease::InCirc, Ease::OutCirc},       {Ease::InBack, Ease::OutBack},
    {Ease::InElastic, Ease::OutElastic}, {Ease::InBounce, Ease::OutBounce},
};

const Ease kInOuts[] = {Ease::InOutSine,  Ease::InOutQuad, Ease::InOutCubic,
                        Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                        Ease::InOutCirc,  Ease::InOutBack,  Ease::InOutElastic,
                        Ease::InOutBounce};
}  // namespace

class TweenEaseKnownValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(TweenEaseKnownValues, MatchesTheClosedForm) {
  const EaseCase& c = GetParam();
  // The tolerance leaves room for float rounding only.
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 2e-6f);
}

INSTANTIATE_TEST_SUITE_P(TweenEase, TweenEaseKnownValues, ::testing::ValuesIn(kKnownValues),
                         CaseName);

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    // The cast relies on the enumerators running from 0 without gaps. A curve added within
    // kEaseCount is then checked here with no further change.
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-6f);
  }
}

TEST(TweenEase, TimeOutsideTheUnitRangeIsClamped) {
  for (int i = 0; i < kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    SCOPED_TRACE(std::string(EaseName(ease)));
    // Exact equality is right here, because a clamped time leads to the very same calculation.
    EXPECT_EQ(EaseValue(ease, -0.5f), EaseValue(ease, 0.0f));
    EXPECT_EQ(EaseValue(ease, 1.5f), EaseValue(ease, 1.0f));
  }
}

TEST(TweenEase, InOutCurvesAreHalfWayAtHalfTimeAndPointSymmetric) {
  for (Ease ease : kInOuts) {
    SCOPED_TRACE(std::string(EaseName(ease)));
    EXPECT_NEAR(EaseValue(ease, 0.5f), 0.5f, 1e-5f);
    for (float t : {0.1f, 0.3f, 0.45f}) {
      // Points equally far from the middle add up to one: InOutQuad gives 0.125 at 0.25 and 0.875
      // at 0.75.
      EXPECT_NEAR(EaseValue(ease, t) + EaseValue(ease, 1.0f - t), 1.0f, 1e-5f) << "t = " << t;
    }
  }
}

TEST(TweenEase, OutCurvesMirrorTheirInCurves) {
  for (auto [in, out] : kFamilies) {
    SCOPED_TRACE(std::string(EaseName(in)));
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
      // An Out curve is its In curve turned half round: InQuad(0.75) = 0.5625, so OutQuad(0.25) =
      // 1 - 0.5625 = 0.4375, as in the table.
      EXPECT_NEAR(EaseValue(out, t), 1.0f - EaseValue(in, 1.0f - t), 1e-5f) << "t = " << t;
    }
  }
}

TEST(TweenEase, BackOvershootIsAdjustable) {
  // Without overshoot InBack is t^3; a larger overshoot dips further below zero.
  EXPECT_NEAR(EaseValue(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
  // InBack is t^2 * ((s + 1) * t - s). At 0.3 an overshoot s of 3 gives 0.09 * (1.2 - 3) = -0.162,
  // below what the default gives. OutBack mirrors this above one.
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f, 3.0f), EaseValue(Ease::InBack, 0.3f));
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.0f), EaseValue(Ease::OutBack, 0.7f));
}

// The names also label the generated tests and the traces, so one out of step with its enumerator
// would point to the wrong curve.
TEST(TweenEase, NamesFollowTheEnumerators) {
  EXPECT_EQ(EaseName(Ease::Linear), "Linear");
  EXPECT_EQ(EaseName(Ease::OutQuad), "OutQuad");
  EXPECT_EQ(EaseName(Ease::InOutBounce), "InOutBounce");
}
