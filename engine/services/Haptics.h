#pragma once
// Haptic feedback. A desktop has no haptic engine, so each request is counted and logged at debug
// level; tests read the counters.

class Log;

class Haptics {
public:
    explicit Haptics(Log& log) : log_(log) {}
    void LightImpact();
    int lightImpactCount() const { return lightImpactCount_; }

private:
    Log& log_;
    int lightImpactCount_ = 0;
};

class Device {
public:
    explicit Device(Log& log) : log_(log) {}
    void Vibrate();
    int vibrateCount() const { return vibrateCount_; }

private:
    Log& log_;
    int vibrateCount_ = 0;
};
