#pragma once
// The report commands of the options window's Reports tab.
#include <string>

#include "core/report_file.h"

class clsModul;

// The text of a module's structure report (what AnalyseErgebnisStructure
// writes): Windows-1252 bytes, CR LF line ends.
std::string StructureReportText(clsModul& m);

// Writes the structure report of every module of the open project
// (Modules, Klassenmodule, Formulare, UserControls); nothing without one.
// Tells how many reports it wrote, and where.
ReportTally AnalyseErgebnisStructure();
