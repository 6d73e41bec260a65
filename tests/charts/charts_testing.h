#pragma once
// A small project for the chart tests: modules of every kind made from
// source text, the program's English texts, errors recorded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "charts/module_charts.h"
#include "core/clsText.h"
#include "core/globals.h"
#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"

class ChartsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedAppPath_ = gAppPath;
    gAppPath = ZV_FIXTURES "/../..";
    texts.Language("english");
    texts.SetLanguage();
    gAppPath = savedAppPath_;
    p = NewProject();
  }
  void TearDown() override { CloseProject(); }

  // A module made from its text, with its line counts set as given.
  clsModul* Add(const std::string& name, const std::string& kind, long code, long comment = 0,
                long blank = 0, const std::string& text = "Option Explicit\n") {
    clsModul* m = calldump::AddModule(p, name, kind, text);
    m->AnzLineCode = code;
    m->AnzLineComment = comment;
    m->AnzLineBlank = blank;
    return m;
  }

  // Checks exactly the modules named (by code path).
  static charts::ModuleChecked Only(std::vector<std::string> keys) {
    return [keys](const clsModul& m) {
      for (const std::string& k : keys)
        if (k == m.CodePath()) return true;
      return false;
    };
  }
  static charts::ModuleChecked All() {
    return [](const clsModul&) { return true; };
  }

  std::vector<std::string> SortKeys() const { return p->ChartSort()->Keys(); }

  static std::vector<std::string> Labels(const charts::ChartTable& t) {
    std::vector<std::string> out;
    for (const auto& r : t.rows) out.push_back(r.label);
    return out;
  }

  RecordingOutside out;
  clsText texts;
  clsProjekt* p = nullptr;

 private:
  std::string savedAppPath_;
};
