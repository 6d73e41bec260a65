#include "charts/module_charts.h"

#include <algorithm>
#include <utility>

#include "core/clsModul.h"
#include "core/clsText.h"
#include "core/errors.h"
#include "core/outside.h"
#include "model/clsProjekt.h"

namespace charts {

namespace {

long CodeLines(clsModul& m) { return m.AnzLineCode; }
long CommentLines(clsModul& m) { return m.AnzLineComment; }
long BlankLines(clsModul& m) { return m.AnzLineBlank; }
long Procedures(clsModul& m) { return m.MyProcs()->Count(); }
long Variables(clsModul& m) { return m.MyVars()->Count(); }
long CalledBy(clsModul& m) { return m.DependenciesExtern_CalledBy_Count(); }
long Calls(clsModul& m) { return m.DependenciesExtern_Calls_Count(); }

// Colours as the program stores them, &HBBGGRR.
constexpr long kBlue = 0xFF0000;       // RGB(0, 0, 255)
constexpr long kPaleGreen = 0x96C896;  // RGB(150, 200, 150)
constexpr long kLightGrey = 0xC8C8C8;  // RGB(200, 200, 200)
constexpr long kPaleBlue = 0xFF9696;   // RGB(150, 150, 255)

// The tree's error for a key it does not hold.
constexpr long kElementNotFound = 35601;

// Every word of a chart comes from the language file; the English word
// stands where a file lacks it.
const std::vector<ChartKind> kKinds = {
    {0, "Code lines", {56, ""}, &CodeLines, 3,
     {{&CodeLines, kBlue, true, {43, "Code"}},
      {&CommentLines, kPaleGreen, true, {45, "Comments"}},
      {&BlankLines, kLightGrey, false, {84, "Blank lines"}}},
     true, "clsProjekt: Anzeigen_Chart_CodeLines",
     {{43, "Code"}, {45, "Comments"}, {84, "Blank lines"}},
     {{43, "Code"}, {45, "Comments"}, {84, "Blank lines"}}},
    {1, "Procedures and variables", {57, ""}, &Procedures, 2,
     {{&Procedures, kBlue, true, {72, "Procedures"}}, {&Variables, kPaleBlue, true, {73, "Variables"}}, {}},
     false, "clsProjekt: Anzeigen_Chart_ProcsVars",
     {{72, "Procedures"}, {73, "Variables"}, {}},
     {{72, "Procedures"}, {73, "Variables"}, {}}},
    // Ordered by procedure count, which this chart does not plot.
    {2, "Dependencies", {6, ""}, &Procedures, 2,
     {{&CalledBy, kBlue, true, {86, "Called by"}}, {&Calls, kPaleBlue, true, {85, "Calls"}}, {}},
     false, "clsProjekt: Anzeigen_Chart_DependenciesExtern",
     {{86, "Called by"}, {85, "Calls"}, {}},
     {{}, {}, {}}},
};

}  // namespace

std::string TextRef::Resolve(const clsText& texts) const {
  const std::string fixed(literal ? literal : "");
  return number > 0 ? texts.TextOr(number, fixed) : fixed;
}

const std::vector<ChartKind>& ChartKinds() { return kKinds; }

const ChartKind* ChartKindByType(std::string_view type) {
  for (const ChartKind& k : kKinds)
    if (type == k.type) return &k;
  return nullptr;
}

const ChartKind* ChartKindByIndex(int comboIndex) {
  for (const ChartKind& k : kKinds)
    if (k.comboIndex == comboIndex) return &k;
  return nullptr;
}

ModuleChecked ModuleCheckedByNode(NodeChecked node) {
  return [node = std::move(node)](const clsModul& m) {
    if (!node) return false;
    const std::optional<bool> state = node(m.CodePath());
    // As the tree answers a key it does not hold; the build reports it.
    if (!state) Raise(kElementNotFound, "Element not found");
    return *state;
  };
}

std::optional<ChartTable> Build_ChartTable(clsProjekt& projekt, const ModuleChecked& checked,
                                           std::string_view type, const clsText& texts) {
  const ChartKind* kind = ChartKindByType(type);
  if (!kind) return std::nullopt;
  outside::BusyCursor& cursor = *outside::Current().cursor;
  if (kind->busy) cursor.SetBusy(true);

  // Gather, without yielding: a build never sees the modules change under
  // it, and the table is sized from what was gathered.
  struct Entry {
    clsModul* modul;
    long key;
  };
  std::vector<Entry> gathered;
  for (clsCollection<clsModul>* coll :
       {projekt.Formulare(), projekt.Modules(), projekt.Klassenmodule(), projekt.UserControls()}) {
    coll->ForEach([&](clsModul* m) {
      if (!m) return;
      // A module whose check cannot be read (no node in the tree) is
      // reported and charted: it is not left out without a word.
      bool on = true;
      Trap(kind->trace, [&] { on = checked && checked(*m); });
      if (on) gathered.push_back(Entry{m, 0});
    });
  }

  std::optional<ChartTable> table;
  if (!gathered.empty()) {
    for (Entry& e : gathered) Trap(kind->trace, [&] { e.key = kind->sortKey(*e.modul); });
    // Largest key first; equal keys keep the gathering order.
    std::stable_sort(gathered.begin(), gathered.end(),
                     [](const Entry& x, const Entry& y) { return x.key > y.key; });

    clsCollection<clsModul>& sorted = *projekt.ChartSort();
    sorted.Clear();
    table.emplace();
    table->type = kind->type;
    table->rows.reserve(gathered.size());
    for (const Entry& e : gathered) {
      // A code path charted twice keeps its first row.
      if (sorted.Contains(e.modul->CodePath())) continue;
      sorted.Add(e.modul->CodePath(), e.modul);
      ChartRow row;
      row.label = e.modul->myNameOrg();
      row.values.resize(static_cast<std::size_t>(kind->seriesCount), 0);
      for (int s = 0; s < kind->seriesCount; ++s)
        Trap(kind->trace, [&] { row.values[static_cast<std::size_t>(s)] = kind->series[s].value(*e.modul); });
      table->rows.push_back(std::move(row));
    }
    for (int s = 0; s < kind->seriesCount; ++s) {
      const SeriesSpec& spec = kind->series[s];
      table->series.push_back({spec.color, spec.filled, spec.label.Resolve(texts)});
    }
  }

  if (kind->busy) cursor.SetBusy(false);
  return table;
}

}  // namespace charts
