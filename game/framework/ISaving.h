#pragma once
// ISaving: a component that keeps one saved record in the preference store.

class ISaving {
 public:
  virtual ~ISaving() = default;
  virtual void SaveData() = 0;
  virtual void LoadData() = 0;
};
