#include "core/errors.h"

#include <gtest/gtest.h>

#include "core/collection.h"
#include "core/walk_steps.h"
#include "support/fakes.h"

namespace {

TEST(Errors, MessageText) {
  EXPECT_EQ(ComposeErrorMessage(5, "Invalid procedure call or argument", "clsModul: Analyse_Parsen"),
            "Error: 5: Invalid procedure call or argument \r\n\r\n->> clsModul: Analyse_Parsen");
  EXPECT_EQ(ComposeErrorMessage(-2147024894, "D", "T"), "Error:-2147024894: D \r\n\r\n->> T");
  EXPECT_EQ(ComposeErrorMessage(0, "", "T"), "Error: 0:  \r\n\r\n->> T");
}

TEST(Errors, EachFailedStepReportedOnceAndWorkGoesOn) {
  RecordingOutside rec;
  clsCollection<int> c;
  int done = 0;
  const char* trace = "modTest: Three";
  Trap(trace, [&] { c.Item("missing"); });
  Trap(trace, [&] { ++done; });
  Trap(trace, [&] { c.ItemNr(4); });
  Trap(trace, [&] { Raise(vberr::FileNotFound, "File not found"); });
  ASSERT_EQ(rec.errors.size(), 3u);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(rec.errors[0].number, 5);
  EXPECT_EQ(rec.errors[1].number, 9);
  EXPECT_EQ(rec.errors[2].number, 53);
  for (const auto& e : rec.errors) EXPECT_EQ(e.trace, trace);
  EXPECT_EQ(rec.errors[2].message, "Error: 53: File not found \r\n\r\n->> modTest: Three");
  EXPECT_EQ(rec.beeps, 3);
}

TEST(Errors, ThePlaceInHandFollowsTheTrace) {
  RecordingOutside rec;
  const std::string file = "/p/Modules/Sums.bas";
  const std::string text = "Attribute VB_Name = \"Sums\"\r\n\r\nSub A()\r\nEnd Sub\r\n";
  const long subA = static_cast<long>(text.find("Sub A")) + 1;
  Trap("outside", [] { Raise(9, "Subscript out of range"); });
  {
    const ErrorPlace module(file, text);
    Trap("module", [] { Raise(9, "Subscript out of range"); });
    {
      const ErrorPlace procedure(file, text, subA, "A");
      Trap("procedure", [] { Raise(457, "Duplicate key"); });
    }
    const ErrorPlace statement(file, text, subA + 9);
    Trap("statement", [] { Raise(5, "x"); });
    const ErrorPlace lastLine(file, text, static_cast<long>(text.size()) + 1);
    Trap("end", [] { Raise(5, "x"); });
  }
  Trap("outside again", [] { Raise(5, "x"); });
  ASSERT_EQ(rec.errors.size(), 6u);
  const std::vector<std::string> where = {"", file, file + ":3 (A)", file + ":4", file + ":5", ""};
  for (std::size_t i = 0; i < where.size(); ++i) EXPECT_EQ(rec.errors[i].where, where[i]) << rec.errors[i].trace;
  EXPECT_EQ(rec.errors[0].message, "Error: 9: Subscript out of range \r\n\r\n->> outside");
  EXPECT_EQ(rec.errors[2].message, "Error: 457: Duplicate key \r\n\r\n->> procedure\r\n->> " + file + ":3 (A)");
}

TEST(Errors, StandardExceptionsMapToClassicNumbers) {
  RecordingOutside rec;
  Trap("t", [] { throw std::out_of_range("x"); });
  Trap("t", [] { throw std::overflow_error("x"); });
  Trap("t", [] { throw 42; });
  ASSERT_EQ(rec.errors.size(), 3u);
  EXPECT_EQ(rec.errors[0].number, 9);
  EXPECT_EQ(rec.errors[1].number, 6);
  EXPECT_EQ(rec.errors[2].number, 5);
}

// Within one run, the first report of a kind is shown and the later ones
// go to the log, counted; a kind is one message (trace, number,
// description, place). The end of the run says, in one message, how often
// each error that came more than once came. A run inside another joins it.
TEST(Errors, ARunShowsEachKindOnceAndSaysHowOftenItCame) {
  RecordingOutside rec;
  const std::string file = "/p/Sums.bas", text = "Sub A()\r\nEnd Sub\r\n";
  {
    const ErrorRun run;
    for (int i = 0; i < 50; ++i) Trap("clsProjekt: Projekt_Laden", [] { Raise(457, "Duplicate module name"); });
    Trap("clsProjekt: Projekt_Laden", [] { Raise(457, "Another module"); });  // another description
    Trap("clsModul: Read_MyCodeName", [] { Raise(457, "Duplicate module name"); });  // another trace
    Trap("clsProjekt: Projekt_Laden", [] { Raise(5, "Duplicate module name"); });  // another number
    {
      const ErrorPlace at(file, text, 1, "A");  // another place
      const ErrorRun inner;                     // joins the run
      Trap("clsProjekt: Projekt_Laden", [] { Raise(457, "Duplicate module name"); });
      Trap("clsProjekt: Projekt_Laden", [] { Raise(457, "Duplicate module name"); });
      EXPECT_EQ(inner.HeldBack(), 50);
    }
    EXPECT_EQ(run.HeldBack(), 50);
    EXPECT_EQ(rec.errors.size(), 5u);
    EXPECT_EQ(rec.beeps, 5) << "a report held back does not beep";
    ASSERT_EQ(rec.logs.size(), 50u);
    EXPECT_EQ(rec.logs[0], "Error: 457: Duplicate module name \r\n\r\n->> clsProjekt: Projekt_Laden");
    for (const std::string& e : rec.events) EXPECT_NE(e.rfind("message", 0), 0u) << "said only at the end";
  }
  std::vector<std::string> said;
  for (const std::string& e : rec.events)
    if (e.rfind("message ", 0) == 0) said.push_back(e.substr(8));
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0],
            "These errors came more than once and were shown once (every report is in the log):\r\n"
            "\r\n50 times: Error: 457: Duplicate module name ->> clsProjekt: Projekt_Laden"
            "\r\n2 times: Error: 457: Duplicate module name ->> clsProjekt: Projekt_Laden ->> " + file + ":1 (A)");
  // After the run every report is shown again, and a run without repeats
  // says nothing at its end.
  rec.events.clear();
  Trap("clsProjekt: Projekt_Laden", [] { Raise(457, "Duplicate module name"); });
  Trap("clsProjekt: Projekt_Laden", [] { Raise(457, "Duplicate module name"); });
  { const ErrorRun quiet; Trap("t", [] { Raise(5, "x"); }); }
  EXPECT_EQ(rec.errors.size(), 8u);
  for (const std::string& e : rec.events) EXPECT_NE(e.rfind("message", 0), 0u) << e;
}

// Thousands of reports in one module find their lines by a lookup: the
// module's place keeps the text's line starts once a second report asks,
// so the steps grow with the text and the reports, not with their product.
// Each line is the one counted from the text's start, also after the text
// has changed under an open place.
TEST(Errors, ManyReportsInOneTextFindTheirLinesInLinearSteps) {
  RecordingOutside rec;
  const std::string file = "/p/M.bas";
  auto report = [&](int lines) {
    SCOPED_TRACE(lines);
    std::string text;
    for (int i = 0; i < lines; ++i) text += "x" + std::to_string(i) + " = 1\r\n";
    const std::uint64_t before = walksteps::Count(walksteps::kErrorLine);
    const ErrorPlace module(file, text);
    std::size_t at = 0;
    for (int i = 0; i < lines; ++i, at = text.find("\r\n", at) + 2) {
      const ErrorPlace statement(file, text, static_cast<long>(at) + 3);
      Trap("t", [] { Raise(5, "x"); });
      if (rec.errors.back().where != file + ":" + std::to_string(i + 1)) ADD_FAILURE() << rec.errors.back().where;
    }
    return walksteps::Count(walksteps::kErrorLine) - before;
  };
  const std::uint64_t small = report(2000);
  const std::uint64_t large = report(8000);
  EXPECT_LE(large, 6 * small) << "2,000 reports: " << small << " steps, 8,000: " << large;

  std::string text = "a\r\nb\r\n";
  const ErrorPlace module(file, text);
  for (int i = 0; i < 2; ++i) {
    const ErrorPlace at(file, text, 4);
    Trap("t", [] { Raise(5, "x"); });
  }
  text.insert(0, "\r\n\r\n");
  {
    const ErrorPlace at(file, text, 8);
    Trap("t", [] { Raise(5, "x"); });
  }
  EXPECT_EQ(rec.errors.back().where, file + ":4");
}

// The closing message lists ten errors, each on one line of bounded length.
TEST(Errors, TheClosingMessageOfARunIsBounded) {
  RecordingOutside rec;
  const std::string longDescription(5000, 'x');
  {
    const ErrorRun run;
    for (int kind = 0; kind < 14; ++kind)
      for (int i = 0; i < 3; ++i)
        Trap("t", [&] { Raise(kind, longDescription); });
  }
  ASSERT_EQ(rec.events.size(), 14u + 28u + 1u);
  const std::string said = rec.events.back();
  ASSERT_EQ(said.rfind("message ", 0), 0u);
  EXPECT_LT(said.size(), 10u * 320u + 200u);
  EXPECT_NE(said.find("3 times: Error: 0: xxx"), std::string::npos);
  EXPECT_NE(said.find("...and 4 more errors that came more than once."), std::string::npos);
}

// A long text for a window keeps its start and its end and says what was
// left out; a short one is left as it is.
TEST(Errors, ALongTextIsCutForTheWindow) {
  bool cut = true;
  EXPECT_EQ(CutForWindow("short", 100, &cut), "short");
  EXPECT_FALSE(cut);
  const std::string text = "Error: 28: Out of stack space \r\n\r\n->> " + std::string(400000, 'n') + "\r\n->> /p/M.bas:7";
  const std::string shown = CutForWindow(text, kErrorWindowChars, &cut);
  EXPECT_TRUE(cut);
  EXPECT_LE(shown.size(), kErrorWindowChars);
  EXPECT_GT(shown.size(), kErrorWindowChars - 200);
  EXPECT_EQ(shown.rfind("Error: 28: Out of stack space \r\n\r\n->> nnn", 0), 0u);
  EXPECT_EQ(shown.substr(shown.size() - 20), text.substr(text.size() - 20));
  // start, note, end: the note counts what lies between them.
  const std::size_t head = shown.find("\r\n\r\n[");
  const std::size_t noteEnd = shown.find(".]\r\n\r\n");
  ASSERT_NE(head, std::string::npos);
  ASSERT_NE(noteEnd, std::string::npos);
  const std::size_t tail = shown.size() - (noteEnd + 6);
  const std::string left = std::to_string(text.size() - head - tail);
  EXPECT_EQ(shown.substr(head + 4, noteEnd + 2 - head - 4),
            "[" + left + " of " + std::to_string(text.size()) +
                " characters are left out here; the whole text is in the log.]");
}

}  // namespace
