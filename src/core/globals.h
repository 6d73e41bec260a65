#pragma once
// Program-wide state of the analyser that is not owned by one object.
#include <string>
#include <vector>

// A conditional-compilation constant: name and value in lower case.
struct CondConst {
  std::string Name;
  std::string Value;
};

// The global table of conditional-compilation constants. Element 0 holds no
// constant; 1 is "win32", 2 is "win16"; the project's constants follow.
extern std::vector<CondConst> gCondConsts;

// Cuts the table back to the two built-in entries with the given values
// ("-1" / "0" on a 32-bit platform).
void ResetCondConsts(const std::string& win32 = "-1", const std::string& win16 = "0");

// The name of the long operation the progress window runs.
extern std::string gProgressAction;

// The program's folder (beside the executable): language files and settings.
extern std::string gAppPath;
