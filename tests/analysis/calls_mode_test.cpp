// The access mode with which the call analysis looks a name up, read off
// the records: every name used here is a Sub, a Property Get, Let and Set
// at once, so the record's target tells the mode (Sub 0, Get 1, Let 2,
// Set 3). The Property Get answers the class clsProbe, whose members are
// such quartets as well.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"

namespace {

std::string Quartets(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) {
    s += "Public Sub " + n + "()\nEnd Sub\n";
    s += "Public Property Get " + n + "() As clsProbe\nEnd Property\n";
    s += "Public Property Let " + n + "(v)\nEnd Property\n";
    s += "Public Property Set " + n + "(v)\nEnd Property\n";
  }
  return s;
}

// "name" followed by the mode its target stands for.
std::string ModeOf(const clsCall* r, const std::string& text) {
  const std::string& path = r->Parent()->CodePathOrg();
  char mode = '0';
  if (path.size() > 6 && path.compare(path.size() - 6, 6, " [Get]") == 0) mode = '1';
  if (path.size() > 6 && path.compare(path.size() - 6, 6, " [Let]") == 0) mode = '2';
  if (path.size() > 6 && path.compare(path.size() - 6, 6, " [Set]") == 0) mode = '3';
  return calldump::WordAt(text, r->CallPos()) + mode;
}

struct ModeCase {
  const char* statement;
  std::vector<std::string> modes;  // names in text order with their modes
};

const std::vector<ModeCase> kCases = {
    {"x = 5", {"x2"}},
    {"Set x = y", {"x3", "y1"}},
    {"x(i) = 5", {"x2", "i1"}},
    {"x.y = 5", {"x1", "y2"}},
    {"x.y.z", {"x1", "y1", "z0"}},
    {"foo", {"foo0"}},
    {"foo 1", {"foo0"}},
    {"Call foo(a)", {"foo0", "a1"}},
    {"foo(1)", {"foo0"}},
    {"foo a, b", {"foo0", "a1", "b1"}},
    {"foo a", {"foo0", "a1"}},
    {"foo _\n a", {"foo0", "a1"}},
    {"foo x.y, b", {"foo0", "x1", "y1", "b1"}},
    {"If a = b Then c = 1", {"a1", "b1", "c2"}},
    {"If a Then foo", {"a1", "foo0"}},
    {"a = b + c", {"a2", "b1", "c1"}},
    {"Set x.y = a", {"x1", "y3", "a1"}},
    {"a = foo(b)", {"a2", "foo1", "b1"}},
    {"For i = 1 To c", {"i1", "c1"}},
    {"Let a = 5", {"a2"}},
    {"b = a & c", {"b2", "a1", "c1"}},
    {"Select Case a", {"a1"}},
    {"Do While a", {"a1"}},
    {"x.y a", {"x1", "y0", "a1"}},
    {"If a Then b = 1 Else foo c", {"a1", "b2", "foo0", "c1"}},
    {"If a Then Set x = b Else x = c", {"a1", "x3", "b1", "x2", "c1"}},
    {"a = foo(AddressOf foo)", {"a2", "foo1", "foo0"}},
    {"foo AddressOf foo", {"foo0", "foo0"}},
    {"[foo] [a]", {"foo0", "a1"}},
    {"foo a:=b", {"foo0", "b1"}},
    {"With x\n.y = 1\nc = .y\nEnd With", {"x1", "y2", "c2", "y1"}},
};

TEST(CallsMode, TableOfStatements) {
  RecordingOutside out;
  clsProjekt* p = NewProject();
  const std::vector<std::string> names = {"a", "b", "c", "x", "y", "z", "foo", "i"};
  std::string text = Quartets(names);
  for (std::size_t k = 0; k < kCases.size(); ++k)
    text += "Public Sub T" + std::to_string(k) + "()\n" + kCases[k].statement + "\nEnd Sub\n";
  clsModul* m = calldump::AddModule(p, "modT", "module", text);
  calldump::AddModule(p, "clsProbe", "class", Quartets(names));
  calldump::Structure(p);
  m->Analyse_Calls();

  for (std::size_t k = 0; k < kCases.size(); ++k) {
    clsProzedur* t = m->MyProcs()->Find("modt.t" + std::to_string(k));
    ASSERT_NE(t, nullptr) << k;
    std::vector<clsCall*> rs = t->CallsAll()->Values();
    std::sort(rs.begin(), rs.end(), [](const clsCall* a, const clsCall* b) { return a->CallPos() < b->CallPos(); });
    std::vector<std::string> got;
    for (const clsCall* r : rs) {
      EXPECT_EQ(r->CallType(), calltype::Really) << kCases[k].statement;
      got.push_back(ModeOf(r, m->ModulTextOrg));
    }
    EXPECT_EQ(got, kCases[k].modes) << kCases[k].statement;
  }
  EXPECT_TRUE(out.errors.empty());
  CloseProject();
}

}  // namespace
