#pragma once
// ValueCalculator: a configurable one-input formula, initialValue combined with `a` and the input.

#include <cstdint>

enum class OperationType : int32_t {
  Addition = 0,
  Subtraction = 1,
  Multiplication = 2,
  Division = 3,
};

struct ValueCalculator {
  float initialValue = 0.0f;
  float a = 0.0f;
  OperationType operationType = OperationType::Addition;

  float CalculateValue(float b) const { return Evaluate(b); }

 private:
  // initialValue + (a op b); -1 for an operation outside the enumeration. Division by 0 follows
  // the float rules.
  float Evaluate(float b) const {
    switch (operationType) {
      case OperationType::Addition: return initialValue + (a + b);
      case OperationType::Subtraction: return initialValue + (a - b);
      case OperationType::Multiplication: return initialValue + a * b;
      case OperationType::Division: return initialValue + a / b;
    }
    return -1.0f;
  }
};
