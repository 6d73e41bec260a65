#pragma once
// The calls report and the dead-objects report, and the report commands of
// the options window's Reports tab that start them. The structure report
// and its command are in analysis/report_structure.h.
//
// Both reports are Windows-1252 bytes with CR LF line ends:
// - the calls report of a module is written beside its source file, named
//   after it with " Calls.txt" appended, anew on every run;
// - the dead-objects report of the project is written beside the project
//   file, named after it with " Deaths.txt" appended; the command creates it
//   empty, then every module appends its block.
#include <string>

#include "core/report_file.h"

class clsModul;
class ReportWriter;

// Writes a module's calls report into out as it goes (what
// clsModul::AnalyseErgebnisCalls writes into the file). A failing step is
// reported with the trace "clsModul: AnalyseErgebnisCalls" and the report
// goes on without it; once out has failed to write, nothing more is done.
// The source text of a call line is its logical line, cut to 500
// characters around the call ("..." where a part was left out).
void WriteCallsReport(clsModul& m, ReportWriter& out);

// The block a module adds to the dead-objects report (what
// clsModul::AnalyseErgebnisDeaths appends); "" when nothing of the module is
// uncalled. A failing step is reported with the trace
// "clsModul: AnalyseErgebnisDeaths" and the text goes on without it.
std::string DeathsReportText(clsModul& m);

// The logical line that holds pos (1-based) in text: from the start of its
// first physical line to the end of its last one, the lines continued with
// " _" and their line breaks included, without the final line end. A line
// that no line break ends runs to the end of the text. A pos outside the
// text raises error 5.
std::string LogicalLineAt(const std::string& text, long pos);

// Report commands. Without an open project they do nothing.
// Writes the calls report of every module of the open project (Modules,
// Klassenmodule, Formulare, UserControls; each module once). Tells how
// many reports it wrote, and where.
ReportTally AnalyseErgebnisCalls();
// Creates the project's dead-objects report empty (replacing an earlier
// one), opens it with NotAnalysedNote and a line that objects used only
// from those files are listed too (when the project file lists class
// modules or user controls, followed by two empty lines), then lets every
// module of the open project append its block. When
// the file cannot be created the failure is reported once and nothing else
// is written. Tells whether the report was written, and where.
ReportTally AnalyseErgebnisDeaths();
