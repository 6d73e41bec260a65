#pragma once
// Line cleaning for the conditional-compilation readers.
#include <string>
#include <string_view>

// The comment-free logical line: the comment cut off (with the blanks
// before it); when the line is continued ("_" CR LF), its pieces joined
// without their leading blanks (a piece followed by one that begins with
// "(" or "." also loses its trailing blanks) and "( ", " )", " ," and ". "
// tightened; otherwise only the leading blanks removed.
std::string Get_Clean_VBZeile(std::string_view line);
