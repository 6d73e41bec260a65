// The constants of a project file's CondComp line: what VB6 writes and
// takes, and what it would refuse.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/condcomp.h"

namespace {

using F = ProjectCondFault;

// VB6 writes CondComp="A = 1 : B = -1": parts separated by " : ", each a
// name, " = " and a whole number. Typed in by hand (project properties,
// the /d switch of the command line) the blanks may be missing or doubled;
// the value is an Integer, -32768 to 32767, and nothing else.
TEST(ProjectCondConsts, TheRulesOfTheCondCompLine) {
  struct Part {
    std::string written;
    F fault;
    std::string name, value;  // when fault is None
  };
  struct Case {
    std::string quoted;
    std::vector<Part> parts;
  };
  const std::vector<Case> cases = {
      // as VB6 writes it
      {"A = 1 : B = -1", {{"A = 1", F::None, "a", "1"}, {"B = -1", F::None, "b", "-1"}}},
      {"DEBUG = 1", {{"DEBUG = 1", F::None, "debug", "1"}}},
      // blanks around = and : as typed: none, several, tabs
      {"A=1:B=2", {{"A=1", F::None, "a", "1"}, {"B=2", F::None, "b", "2"}}},
      {"  A  =  1  :\tB\t=\t0 ", {{"A  =  1", F::None, "a", "1"}, {"B\t=\t0", F::None, "b", "0"}}},
      // names: a letter first, then letters, digits and _, national letters too
      {"con_Fr2 = 1 : \xC4rger = 1", {{"con_Fr2 = 1", F::None, "con_fr2", "1"}, {"\xC4rger = 1", F::None, "\xE4rger", "1"}}},
      {"_A = 1", {{"_A = 1", F::BadName, "", ""}}},
      {"1A = 1", {{"1A = 1", F::BadName, "", ""}}},
      {"A B = 1", {{"A B = 1", F::BadName, "", ""}}},
      {"= 1", {{"= 1", F::BadName, "", ""}}},
      {"[A] = 1", {{"[A] = 1", F::BadName, "", ""}}},
      // a word of the condition language is no name
      {"And = 1 : True = 1 : Mod = 2", {{"And = 1", F::BadName, "", ""}, {"True = 1", F::BadName, "", ""},
                                        {"Mod = 2", F::BadName, "", ""}}},
      // the value: an Integer, nothing else
      {"A = 32767 : B = -32768 : C = 007", {{"A = 32767", F::None, "a", "32767"},
                                            {"B = -32768", F::None, "b", "-32768"},
                                            {"C = 007", F::None, "c", "007"}}},
      {"A = 32768 : B = -32769 : C = 99999999999999999999",
       {{"A = 32768", F::BadValue, "", ""}, {"B = -32769", F::BadValue, "", ""},
        {"C = 99999999999999999999", F::BadValue, "", ""}}},
      {"HUGE = 1E+400", {{"HUGE = 1E+400", F::BadValue, "", ""}}},
      {"A = 1.5 : B = &H10 : C = True : D = - 1 : E = 1 2 : G = +1",
       {{"A = 1.5", F::BadValue, "", ""}, {"B = &H10", F::BadValue, "", ""}, {"C = True", F::BadValue, "", ""},
        {"D = - 1", F::BadValue, "", ""}, {"E = 1 2", F::BadValue, "", ""}, {"G = +1", F::BadValue, "", ""}}},
      // an empty value
      {"A = : B =", {{"A =", F::BadValue, "", ""}, {"B =", F::BadValue, "", ""}}},
      // a part without =
      {"A = 1 : B : C = 2", {{"A = 1", F::None, "a", "1"}, {"B", F::NotNameValue, "", ""}, {"C = 2", F::None, "c", "2"}}},
      // a second = belongs to the value
      {"A = 1 = 1", {{"A = 1 = 1", F::BadValue, "", ""}}},
      // empty parts (a : at the end, two in a row) hold nothing
      {"A = 1 :", {{"A = 1", F::None, "a", "1"}}},
      {" : A = 1 :: ", {{"A = 1", F::None, "a", "1"}}},
      {"", {}},
      // a name given twice stays twice: the later value decides an #If
      {"A = 1 : A = 0", {{"A = 1", F::None, "a", "1"}, {"A = 0", F::None, "a", "0"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quoted);
    const std::vector<ProjectCondPart> got = ReadProjectCondConsts(c.quoted);
    ASSERT_EQ(got.size(), c.parts.size());
    for (std::size_t k = 0; k < got.size(); ++k) {
      EXPECT_EQ(got[k].written, c.parts[k].written);
      EXPECT_EQ(got[k].fault, c.parts[k].fault) << got[k].written;
      EXPECT_EQ(got[k].constant.Name, c.parts[k].name);
      EXPECT_EQ(got[k].constant.Value, c.parts[k].value);
    }
  }
}

}  // namespace
