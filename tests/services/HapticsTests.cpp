/*
 * Checks that two Haptics impacts and one Device vibration raise separate counters and leave three
 * entries in the log they share, all at debug level.
 */
#include <gtest/gtest.h>

#include "engine/services/Haptics.h"
#include "engine/services/Log.h"

TEST(ServicesHaptics, RequestsAreCountedAndLoggedAtDebugLevel)
{
    Log log;
    auto capture = std::make_shared<CaptureLogSink>();
    log.AddSink(capture);
    Haptics haptics(log);
    Device device(log);

    haptics.LightImpact();
    haptics.LightImpact();
    device.Vibrate();

    EXPECT_EQ(haptics.lightImpactCount(), 2);
    EXPECT_EQ(device.vibrateCount(), 1);
    EXPECT_EQ(capture->entries().size(), 3u);
    EXPECT_EQ(capture->Count(LogLevel::Debug), 3u);
}
