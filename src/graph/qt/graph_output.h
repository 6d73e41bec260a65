#pragma once
// The graph toolbar's file commands: GraphSave and GraphOpen (the graph
// file, graph/graph_file.h), GraphExport (a Windows bitmap) and GraphPrint
// (one page on the program's printer). Declared for the shell in
// app/subsystems.h; every dialog goes through app/dialogs.h.
//
// - Files are written through a temporary file and a rename: a failed save
//   leaves the old file as it was.
// - Open reads and checks the whole file, and matches its boxes against the
//   open project, before it asks or touches the graph: a file that cannot
//   be taken, or none of whose boxes names an object of the project (a file
//   without boxes is taken only as the file of an empty graph), is reported
//   once and the graph stays. Boxes whose code path names nothing are left
//   out, and how many is said once the graph is built.
// - Every failure is reported once, and the command ends.
// - The picture is drawn straight from the graph into an image as large as
//   the boxes' extent plus a 2-pixel margin, on the canvas's background,
//   selected boxes drawn like the others; larger than the limits of
//   graph/graph_picture.h it is refused.
// - Printing uses the program's own printer (dialogs::ProgramPrinter): the
//   choice holds for the run and never changes the system's default. The
//   picture is printed at its own size, centred; one larger than the
//   printable area is scaled down to fit it, keeping its proportions.
#include <QImage>
#include <string>

// The folder of the graph file last saved or opened, with its trailing
// separator; "" at start (the dialog's own default folder).
extern std::string gGraphFileDir;
// The folder of the last exported bitmap.
extern std::string gGraphExportDir;

// The graph's picture at the screen's scale (GraphPictureAusgabe): false
// (and a message) when it would be too large, or without a main window. An
// empty graph gives a blank picture of the size the last one had.
bool GraphPicture(QImage& picture);
