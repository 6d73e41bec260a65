#pragma once
// The graph file (*.zvg), without a window: the boxes of the call graph by
// code path and position, nothing else. Text, one byte per character, every
// line ended by CR LF:
//
//   Version=1
//   BEGIN:
//   CodePath=<the box's key>
//   Left=<left edge, twips from the canvas's left edge>
//   Top=<top edge>
//   END:
//   (one such record per box, in the order of the box set)
//
// Positions are written in the general number format with "." as the
// decimal separator whatever the locale (a file reads back the same
// everywhere). The reader follows the classic rules: line 1 is never read;
// a line counts when it holds "=", its key (the text before the first "=",
// compared exactly) is "CodePath", "Left" or "Top", its value everything
// after it, untrimmed; numbers are read with Val; a box is made at every
// "Top=" line from the last "CodePath=" and "Left=" lines before it (the
// left 0 before the first). BEGIN: and END: play no part in reading, but a
// file whose last record has a BEGIN: and no END: has been cut off. Lines
// end at CR LF, at a lone LF and at a lone CR.
//
// What the reader keeps grows with the file, not with its records: a box
// is kept only for the first record of a code path (a later one would find
// the object on the graph already and add nothing), and a record without
// a code path (none read yet, or an empty "CodePath=") names no object and
// is passed over.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "graph/graph_model.h"

namespace graphfile {

// The classic Val: the number at the start of a text. Blanks, tabs and line
// feeds anywhere in it are skipped; an optional sign, digits, "." as the
// only decimal separator and an optional exponent (E or D, with an optional
// sign) make the number; "&H" and "&O" start a hexadecimal or octal whole
// number; reading stops at the first character that does not fit; no
// number reads as 0. A number too small for a double is 0, one too large
// is infinity (core/decimal_value.h).
double Val(std::string_view text);

// A position as the file holds it: at most seven significant digits, "-"
// for negatives, "." before a fraction, no thousands separators.
std::string NumberText(float value);

// The whole file for the graph as it stands.
std::string GraphFileText(const GraphModel& graph);

// One box to make: the code path of its record (never empty) and the
// position read.
struct Box {
  std::string CodePath;
  float Left = 0;
  float Top = 0;
};

// Why a file is not taken.
enum class Problem { None, Unreadable, TooLarge, Empty, Binary, Truncated, BadNumber };

struct Content {
  Problem problem = Problem::None;
  // One box for each code path, in the order of their first records.
  std::vector<Box> boxes;
  // The file of an empty graph: its first line "Version=1", nothing after
  // it but blank lines. A file without boxes that is not such a file is no
  // graph the program wrote.
  bool EmptyGraph = false;
};

// The largest file taken (a graph file of many thousand boxes is a few
// hundred kilobytes).
inline constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

// Reads the text of a graph file. A file with a NUL byte is binary; one
// whose last BEGIN: has no END: after it, or which ends inside a BEGIN:
// line, is cut off; a position beyond the range of single-precision
// numbers is a bad number. A refused file gives no boxes.
Content Parse(std::string_view bytes);
// Reads the file at `path` (not a folder, at most kMaxFileBytes) and parses
// it.
Content Read(const std::string& path);

// The boxes of a file matched against the open project (gProjekt): the
// object each names, or none when no project is open.
struct Placement {
  clsCodeObject* Object;
  float Left;
  float Top;
};
struct Matched {
  // The boxes whose code path names an object, in the file's order.
  std::vector<Placement> found;
  // The boxes whose code path names none.
  std::size_t leftOut = 0;
};
Matched Match(const Content& content);

// Adds the matched boxes to the graph (GraphObjCreate without the focus):
// an object that has a box already keeps it where it is.
void Place(GraphModel& graph, const Matched& matched);

}  // namespace graphfile
