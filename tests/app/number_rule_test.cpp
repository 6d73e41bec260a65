// The settings file and graph files read numbers beyond the range of a
// double by one rule: too small is 0, too large is refused (an overflow in
// the settings, a bad number in a graph file).
#include <gtest/gtest.h>

#include <string>

#include "app/settings.h"
#include "core/errors.h"
#include "graph/graph_file.h"

namespace {

TEST(NumberRule, SettingsAndGraphFilesAgree) {
  const std::string zeros(400, '0');
  const struct {
    std::string text;
    bool tooLarge;
  } cases[] = {
      {"1e-400", false},           {"-1E-400", false}, {"0." + zeros + "1", false},
      {"1" + zeros + "e-800", false}, {"1e400", true},    {"1" + zeros, true},
      {"1" + zeros + "e-5", true},
  };
  for (const auto& c : cases) {
    const std::string shown = c.text.substr(0, 30);
    bool overflow = false;
    double setting = -1;
    try {
      setting = ini::Val(c.text);
    } catch (const VbError& e) {
      EXPECT_EQ(e.Number(), 6) << shown;
      overflow = true;
    }
    const graphfile::Content graph =
        graphfile::Parse("Version=1\r\nBEGIN:\r\nCodePath=a\r\nLeft=" + c.text + "\r\nTop=1\r\nEND:\r\n");
    EXPECT_EQ(overflow, c.tooLarge) << shown;
    EXPECT_EQ(graph.problem == graphfile::Problem::BadNumber, c.tooLarge) << shown;
    if (!c.tooLarge) {
      EXPECT_EQ(setting, 0) << shown;
      EXPECT_EQ(graph.boxes.size(), 1u) << shown;
      if (!graph.boxes.empty()) EXPECT_EQ(graph.boxes[0].Left, 0) << shown;
    }
  }
}

}  // namespace
