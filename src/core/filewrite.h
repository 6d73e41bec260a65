#pragma once
// Writing a file whole without ever leaving half of it in place of the old
// one: the bytes go to a temporary file beside it ("<path>.tmp"), which is
// then renamed over the file. Used by the settings file, the graph files and
// the exported bitmaps.
#include <string>
#include <string_view>

// False when the file cannot be written (its folder is missing or not
// writable, an existing file of that name is not writable or is no file,
// the disk is full); the old file then stays as it was and no temporary
// file is left behind.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);
