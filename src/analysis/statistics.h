#pragma once
// The statistics box: the loaded project's counts (modules, class modules,
// forms, user controls, procedures, variables, types, enumerations, Really
// and MayBe call records) and the live instances of the model classes. Its
// texts are German and fixed; they come from no language file. Class
// modules and user controls are counted from the project file, which lists
// them though they are never loaded.
#include <string>

class clsProjekt;

// The box's text for the project: twenty lines, each ended by CR LF, fields
// separated by tabs. Counts that cannot be read count nothing.
std::string Statistics_Text(clsProjekt& projekt);

// "Not analysed: 142 class modules, 56 user controls" (in the chosen
// language) when the project file lists class modules or user controls,
// which are never loaded; "" when it lists none.
std::string NotAnalysedNote(const clsProjekt& projekt);

// For a project whose file lists class modules or user controls but no
// form or standard module (none loaded, none skipped): the message that
// nothing in it is analysed, naming the project file, with the note above;
// "" for any other project.
std::string NothingAnalysedText(clsProjekt& projekt);

// Shows Statistics_Text of the open project in a message box (the prompts
// interface); does nothing while no project is open. The main window runs
// it on Ctrl+D.
void Show_Statistics();
