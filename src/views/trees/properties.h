#pragma once
// The properties grid: two columns, a label and a value per row, describing
// the selected object. The rows are worked out here; the window shows them
// through the PropertyGrid it hands in.
#include <string>
#include <utility>
#include <vector>

class clsCodeObject;
class clsProjekt;
class clsText;

// What the rows are written into.
struct PropertyGrid {
  virtual ~PropertyGrid() = default;
  // Empties the grid (row count 0).
  virtual void Clear() = 0;
  // Appends a row; the value cell is the current cell afterwards.
  virtual void AddRow(const std::string& label, const std::string& value) = 0;
};

// A grid held in memory: what the window would show, row by row.
struct GridRows : PropertyGrid {
  std::vector<std::pair<std::string, std::string>> rows;
  void Clear() override { rows.clear(); }
  void AddRow(const std::string& label, const std::string& value) override { rows.emplace_back(label, value); }
};

// Writes the rows of obj: procedure, variable, type, enumeration or module
// (a module first lets the window system breathe once). Labels are "Name"
// or language texts of `texts`. A control has no rows: the grid is emptied,
// so it never keeps describing the object selected before. A library
// writes nothing (its colour points have written its classes' rows).
// Failures are skipped silently: a value that cannot be worked out leaves
// its cell empty and the row stays.
void Anzeigen_Eigenschaften(clsCodeObject& obj, PropertyGrid& grid, const clsText& texts);
// The project's one row: "Name" and its name.
void Anzeigen_Eigenschaften(const clsProjekt& projekt, PropertyGrid& grid);
