#pragma once
// Reading one of the program's own small files whole (the settings file, the
// language files) with a cap on its size: a file above the cap is not read
// at all, so that an absurd file costs neither time nor memory.
#include <cstddef>
#include <string>

// The largest settings or language file that is read (16 MB; the files the
// program writes and ships are a few kilobytes).
inline constexpr std::size_t kMaxOwnFileBytes = std::size_t{16} * 1024 * 1024;

enum class FileRead {
  Read,        // the bytes are the file's
  Missing,     // no such file (or a link that leads nowhere)
  TooLarge,    // more than the cap: nothing was read
  Unreadable,  // a folder or another kind of non-file, no permission, a read error
};

// Reads the file at path into bytes (emptied first; empty unless Read).
FileRead ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& bytes);
