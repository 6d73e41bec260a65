#pragma once
// Call-position marking, worked out without a window: the code of a caller
// with every place marked (coloured, bold, underlined) at which it calls or
// uses a picked object.
//
// Two steps, as the main window runs them when an object is picked in the
// tree of what the current object calls:
//  1. ChooseCallMarking: from the current objects and the mode of that tree
//     (really or may-be calls), which caller's code to show and which kind
//     of record to mark.
//  2. SelectCallMe: the caller's view (procedure view, or the module view
//     for a declarations section or a Declare statement) with the marks,
//     in record order, the caret at the start of the last mark.
// The current objects and the mode come in as parameters; nothing here
// reads the program's globals or a tree.
#include <optional>
#include <vector>

#include "views/code/codeview.h"

class clsCodeObject;
class clsModul;
class clsProzedur;
class clsProjekt;

// What is selected in the main window.
struct CurrentObjects {
  clsCodeObject* Object = nullptr;
  clsModul* Modul = nullptr;
  clsProzedur* Prozedur = nullptr;
};

struct CallMarkingRequest {
  clsCodeObject* Target = nullptr;  // whose calls or uses are marked
  clsCodeObject* Caller = nullptr;  // whose code is shown; may be none
  int CallType = 1;                 // 1 really, -1 may-be (type uses ignore it)
};

// Which caller's code to show for a picked target; nothing when no marking
// runs at all (for example a standard module picked, or a procedure picked
// while no procedure is current).
std::optional<CallMarkingRequest> ChooseCallMarking(clsCodeObject* target, const CurrentObjects& current,
                                                    bool mayBeMode);

struct CallMarking {
  // The marking ran: the selection of the code view ends with no length.
  bool Ran = false;
  // The caller's view with the marks, to be shown in place of the current
  // one; nothing when no caller was given (the view on screen stays).
  std::optional<CodeView> View;
  // The marked names in record order (view offsets).
  std::vector<ViewRange> Marks;
  // The code view takes the keyboard focus when it shows code (the
  // procedure member).
  bool FocusCode = false;
};

// Marks where caller calls or uses target (records of kind callType for
// procedures, variables and controls; type uses for modules, types,
// enumerations and libraries; for a form both: its uses by name, Form1.Show,
// Set f = New Form1, and its uses as a type).
CallMarking SelectCallMe(clsCodeObject& target, clsCodeObject* caller, int callType,
                         const CodeViewSettings& settings);
