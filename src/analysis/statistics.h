#pragma once
// The statistics box: the loaded project's counts (modules, class modules,
// forms, procedures, variables, types, enumerations, Really and MayBe call
// records) and the live instances of the model classes. Its texts are
// German and fixed; they come from no language file.
#include <string>

class clsProjekt;

// The box's text for the project: twenty lines, each ended by CR LF, fields
// separated by tabs. Counts that cannot be read count nothing.
std::string Statistics_Text(clsProjekt& projekt);

// Shows Statistics_Text of the open project in a message box (the prompts
// interface); does nothing while no project is open. The main window runs
// it on Ctrl+D.
void Show_Statistics();
