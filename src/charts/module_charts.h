#pragma once
// The module charts, worked out without a window: the three chart kinds
// (code lines, procedures and variables, dependencies), and the table one
// chart shows: one row per checked module, largest key first, with the
// module's name and the values of its series, plus each series' colour,
// fill and legend label.
//
// The table is a pure function of the project's modules, their checked
// state and the chart kind. The only thing it writes is the project's
// ChartSort, which holds the charted modules in chart order afterwards.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class clsModul;
class clsProjekt;
class clsText;

namespace charts {

// A text of the language table (number > 0; the fixed text when the
// table has none under that number) or a fixed text. Empty: no text.
struct TextRef {
  long number = 0;
  const char* literal = "";
  std::string Resolve(const clsText& texts) const;
};

// One series of a kind: what it plots, its colour (&HBBGGRR), whether its
// bars are filled (false: only the edge shows) and its legend label.
struct SeriesSpec {
  long (*value)(clsModul& m);
  long color;
  bool filled;
  TextRef label;
};

// One chart kind.
struct ChartKind {
  int comboIndex;        // position in the chart-kind list
  const char* type;      // the value of gChartType that selects it
  TextRef listText;      // the list item
  long (*sortKey)(clsModul& m);
  int seriesCount;       // 2 or 3
  SeriesSpec series[3];
  bool busy;             // shows the busy cursor while it builds
  const char* trace;     // the builder's trace string
  // The tooltip of a data point: "<name> = <value>" per series.
  TextRef tipNames[3];
  // The legend after a point was selected: "<prefix> (<value>)" per
  // series; an empty prefix leaves that label as it is.
  TextRef selectedLabels[3];
};

// The kinds in list order. A kind is chosen by its exact type text
// ("Code lines", "Procedures and variables", "Dependencies") or by its list
// position; anything else is no kind (null).
const std::vector<ChartKind>& ChartKinds();
const ChartKind* ChartKindByType(std::string_view type);
const ChartKind* ChartKindByIndex(int comboIndex);

// One data point: a module's name as written and its series values.
struct ChartRow {
  std::string label;
  std::vector<long> values;
};

// What the chart shows. Data point p (from 1) is rows[p - 1]; column 1 is
// its label, columns 2, 3 (and 4) the values of series 1, 2 (and 3).
struct ChartTable {
  std::string type;
  std::vector<ChartRow> rows;
  struct Series {
    long color;
    bool filled;
    std::string label;
  };
  std::vector<Series> series;
};

// Whether a module is checked in the project tree.
using ModuleChecked = std::function<bool(const clsModul& m)>;
// The check-box state of a project-tree node by key: nullopt when the tree
// holds no node of that key.
using NodeChecked = std::function<std::optional<bool>(const std::string& key)>;
// A module is checked when its node (keyed by its CodePath) is. For a
// module without a node it raises 35601 "Element not found" (the build
// reports it, and charts the module). Without any tree (a null `node`)
// no module is checked.
ModuleChecked ModuleCheckedByNode(NodeChecked node);

// Builds the chart of kind `type` for the checked modules: forms, standard
// modules, class modules and user controls in this order, each collection
// in its own order, then ordered by the kind's key, largest first, ties in
// that gathering order. Afterwards the project's ChartSort holds the
// modules in chart order. No kind of that type, or no checked module:
// nullopt, and ChartSort stays as it was. A failure of the predicate is
// reported with the kind's trace string, and the module counts as checked.
std::optional<ChartTable> Build_ChartTable(clsProjekt& projekt, const ModuleChecked& checked,
                                           std::string_view type, const clsText& texts);

}  // namespace charts
