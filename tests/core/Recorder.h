/*
 * Supplies the recording behaviour and the filter used by order tests. Every overridden callback
 * goes through one helper that appends "label:call", and the filter relies on exactly that shape.
 */
#pragma once
// A behaviour that writes each life-cycle call it receives into a shared journal, for order tests.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using Journal = std::vector<std::string>;

class Recorder : public Behaviour {
 public:
  // The journal is kept by reference and must outlive the recorder, whose destroy call still
  // writes to it.
  Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
  const std::string& label() const { return label_; }

 protected:
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnFixedUpdate() override { Note("fixed"); }
  void OnLateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
  void OnTransformParentChanged() override { Note("parent-changed"); }
  void OnTransformChildrenChanged() override { Note("children-changed"); }

 private:
  void Note(const char* what) { journal_.push_back(label_ + ":" + what); }
  Journal& journal_;
  std::string label_;
};

// Keeps only the journal entries that contain one of the given call names.
inline Journal Only(const Journal& journal, std::initializer_list<const char*> calls) {
  Journal out;
  for (const std::string& entry : journal) {
    for (const char* call : calls) {
      // Compares the whole name after the colon: "r:update" passes for "update" (8 > 6, with the
      // colon at index 8 - 6 - 1 = 1), but "a:parent-changed" fails for "changed". The size test
      // comes first because the unsigned subtractions below would otherwise wrap.
      if (entry.size() > std::string(call).size() &&
          entry.compare(entry.size() - std::string(call).size(), std::string::npos, call) == 0 &&
          entry[entry.size() - std::string(call).size() - 1] == ':') {
        out.push_back(entry);
      }
    }
  }
  return out;
}
