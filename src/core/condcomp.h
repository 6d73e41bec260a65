#pragma once
// Line cleaning for the conditional-compilation readers, and the reader of
// a project's conditional-compilation constants.
#include <string>
#include <string_view>
#include <vector>

#include "core/globals.h"

// The comment-free logical line: the comment cut off (with the blanks
// before it); when the line is continued ("_" CR LF), its pieces joined
// without their leading blanks (a piece followed by one that begins with
// "(" or "." also loses its trailing blanks) and "( ", " )", " ," and ". "
// tightened; otherwise only the leading blanks removed.
std::string Get_Clean_VBZeile(std::string_view line);

// What is wrong with one constant of a project file's CondComp line.
enum class ProjectCondFault {
  None,
  NotNameValue,  // no "=" in it
  BadName,       // the name is no name (or a word of the language)
  BadValue,      // the value is no whole number from -32768 to 32767
};

// One part of a CondComp line's quoted value.
struct ProjectCondPart {
  std::string written;        // as written, without the blanks around it
  CondConst constant;         // name and value in lower case (fault None)
  ProjectCondFault fault = ProjectCondFault::None;
};

// The constants of a project file's CondComp line, given the text between
// its quotes. VB6 writes them as  CondComp="A = 1 : B = -1"  : parts
// separated by ":", each a name, "=" and a value, the blanks around ":"
// and "=" being VB6's own (none, one or several are all read). A name
// begins with a letter and goes on with letters, digits and "_", and is
// no word of the condition language (And, Not, True ...); a value is a
// whole number of the Integer range, -32768 to 32767, written with digits
// and an optional "-". Empty parts (a ":" at the end) are passed over.
// A part that breaks a rule comes back with its fault and is no constant.
std::vector<ProjectCondPart> ReadProjectCondConsts(std::string_view quoted);
