/*
 * Stands in for all eight outside interfaces of the core with one object that records what the
 * core asks of them. The constructor saves the current interfaces and installs this object for
 * every role, and the destructor puts the saved ones back, so the redirection lasts exactly as
 * long as the object; copying is deleted. Each callback appends one text line to events, in call
 * order, and most of them also update a field that tests read directly, such as errors,
 * removedBoxes or the progress values. Yes/no questions take their answers from a scripted queue.
 */
#pragma once
// Recording fakes of the core's outside interfaces. A test creates a
// RecordingOutside; it installs itself for the test's scope.
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/outside.h"

struct RecordingOutside : outside::ErrorSink,
                          outside::Prompts,
                          outside::WindowSystem,
                          outside::BusyCursor,
                          outside::TreeSink,
                          outside::GraphSink,
                          outside::Progress,
                          outside::MainWindow {
  // Everything that happened, one line per event, in order.
  std::vector<std::string> events;
  std::vector<outside::ErrorReport> errors;
  std::vector<std::string> logs;
  // Answers are consumed front first; once the queue is empty, every question gets defaultAnswer.
  std::deque<bool> answers;  // scripted answers of AskYesNo (default No)
  bool defaultAnswer = false;
  int yields = 0;
  // Runs at every yield (a widget test sets it to let the window system's
  // pending events run, as the program's yield does).
  std::function<void()> onYield;
  int beeps = 0;
  bool busy = false;
  long progressMax = 0, progressValue = 0;
  std::vector<std::string> progressTexts;
  std::vector<std::string> removedBoxes;
  // Exists answers true only for these keys, found by a linear search.
  std::vector<std::string> treeKeys;  // nodes that "exist"

  // saved_ is taken in the initializer, before Install replaces the current interfaces, and the
  // same object serves all eight roles.
  RecordingOutside() : saved_(outside::Current()) {
    outside::Install({this, this, this, this, this, this, this, this});
  }
  // Puts back the interfaces that were current at construction.
  ~RecordingOutside() override { outside::Current() = saved_; }
  RecordingOutside(const RecordingOutside&) = delete;
  RecordingOutside& operator=(const RecordingOutside&) = delete;

  void ShowError(const outside::ErrorReport& r) override {
    errors.push_back(r);
    events.push_back("error " + r.trace);
  }
  void Log(const std::string& text) override {
    logs.push_back(text);
    events.push_back("log " + text);
  }
  // The question is recorded as an event whether or not a scripted answer is left.
  bool AskYesNo(const std::string& text) override {
    events.push_back("ask " + text);
    if (answers.empty()) return defaultAnswer;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  void Message(const std::string& text) override { events.push_back("message " + text); }
  void Beep() override { ++beeps; }
  // The count rises before onYield runs, and an empty onYield is skipped.
  void ProcessEvents() override {
    ++yields;
    if (onYield) onYield();
  }
  void SetBusy(bool b) override {
    busy = b;
    events.push_back(b ? "busy" : "idle");
  }
  bool Exists(const std::string& key) override {
    for (const auto& k : treeKeys)
      if (k == key) return true;
    return false;
  }
  void SetImage(const std::string& key, const std::string& image) override {
    events.push_back("image " + key + " " + image);
  }
  void SetForeColor(const std::string& key, long rgb) override {
    events.push_back("fore " + key + " " + std::to_string(rgb));
  }
  void SetBackColor(const std::string& key, long rgb) override {
    events.push_back("back " + key + " " + std::to_string(rgb));
  }
  void Remove(const std::string& key) override { events.push_back("remove " + key); }
  void RemoveBox(const std::string& codePath) override {
    removedBoxes.push_back(codePath);
    events.push_back("unbox " + codePath);
  }
  void SetMax(long m) override {
    progressMax = m;
    events.push_back("max " + std::to_string(m));
  }
  void SetValue(long v) override {
    progressValue = v;
    events.push_back("value " + std::to_string(v));
  }
  // As the progress window steps: only while the value is below the maximum.
  void Step() override {
    // With a maximum of 3, a value of 2 steps to 3 and records a value event; at 3 nothing
    // happens.
    if (progressValue < progressMax) SetValue(progressValue + 1);
  }
  void SetText(const std::string& t) override {
    progressTexts.push_back(t);
    events.push_back("text " + t);
  }
  void SetCaption(const std::string& t) override { events.push_back("caption " + t); }
  void SetInfo(const std::string& t) override { events.push_back("info " + t); }
  void ShowElementLine(bool v) override { events.push_back(v ? "element shown" : "element hidden"); }
  // Sizes are rounded to whole numbers, so 12.4 by 7.6 is written as 12 x 8.
  void PlaceAnimation(double w, double h) override {
    events.push_back("animation " + std::to_string(std::lround(w)) + " x " + std::to_string(std::lround(h)) +
                     " over the bar's end");
  }
  void PlayAnimation() override { events.push_back("animation"); }
  void ClearGraph() override { events.push_back("graph cleared"); }
  void SetCodeViewVisible(bool v) override { events.push_back(v ? "code shown" : "code hidden"); }
  void ClearCodeView() override { events.push_back("code cleared"); }
  void SetToolbarButtonEnabled(const std::string& key, bool on) override {
    events.push_back("button " + key + (on ? " on" : " off"));
  }
  void SetMenuItemEnabled(const std::string& menu, int index, bool on) override {
    events.push_back("menu " + menu + "(" + std::to_string(index) + ")" + (on ? " on" : " off"));
  }

 private:
  outside::Interfaces saved_;
};
