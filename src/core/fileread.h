#pragma once
// Opening and reading files whole, and saying why a file could not be read.
//
// Every file the program reads (the project file, the module files, the
// settings and language files) is opened through OpenPlainFile, which tells
// a missing file from one the user may not read, a folder, a pipe or a
// device (never waited on) and a link that leads round in a loop, so that a
// message can say what is wrong with the file it names.
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "core/errors.h"

// The largest settings or language file that is read (16 MB; the files the
// program writes and ships are a few kilobytes).
inline constexpr std::size_t kMaxOwnFileBytes = std::size_t{16} * 1024 * 1024;

// Why a file could not be read.
struct FileProblem {
  enum Kind {
    None,
    Missing,       // no such file (or a link that leads nowhere)
    Denied,        // the user may not read it
    Folder,        // a folder, not a file
    NotPlainFile,  // a pipe, a device or a socket
    LinkLoop,      // its symbolic links lead round in a loop
    ReadFailed,    // opened, but reading failed (or another failure of the system)
  };
  Kind kind = None;
  int error = 0;  // the system's error number (errno) where there is one

  explicit operator bool() const { return kind != None; }
  // What is wrong, in the words of the language table: "permission denied",
  // "it is a folder, not a file", ... ("File not found" for Missing).
  std::string Text() const;
  // The classic run-time number: 53 file not found, 70 permission denied,
  // 75 path/file access error.
  long Number() const;
  // The whole description naming the file: "File not found: <path>", or
  // "The file cannot be read (<why>): <path>".
  std::string Describe(const std::string& path) const;
};

// The error raised for a file that cannot be read; its description names
// the file and says why (FileProblem::Describe).
class FileError : public VbError {
 public:
  FileError(const std::string& path, FileProblem problem)
      : VbError(problem.Number(), problem.Describe(path)), problem_(problem) {}
  const FileProblem& Problem() const { return problem_; }

 private:
  FileProblem problem_;
};

[[noreturn]] void RaiseFileProblem(const std::string& path, FileProblem problem);

// Opens path for reading when it is a plain file: the descriptor (the
// caller closes it), or -1 and `problem` says why. A pipe is never waited on.
int OpenPlainFile(const std::string& path, FileProblem& problem);

// Opens and reads path whole into bytes (replacing them: as much as its
// size says in one read, and on to its end should it have grown) and, when
// asked, its last-modified time; raises FileError when it cannot.
void ReadWholeFile(const std::string& path, std::string& bytes,
                   std::chrono::system_clock::time_point* modified = nullptr);
std::string ReadWholeFile(const std::string& path);

// Makes OpenPlainFile fail for the paths a test names: `fail` answers the
// problem to pretend for a path (None: open it as usual). Tests run as root,
// whom a file's permissions do not stop; this is how they meet a file the
// user may not read. An empty function puts the real file system back.
void SetFileProblemForTests(std::function<FileProblem::Kind(const std::string& path)> fail);

enum class FileRead {
  Read,        // the bytes are the file's
  Missing,     // no such file (or a link that leads nowhere)
  TooLarge,    // more than the cap: nothing was read
  Unreadable,  // a folder or another kind of non-file, no permission, a read error
};

// Reads the file at path into bytes (emptied first; empty unless Read).
// When it is not read and `why` is given, it says why (Missing and
// Unreadable).
FileRead ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& bytes,
                        FileProblem* why = nullptr);

// Whether bytes read whole are UTF-16 text rather than the Windows-1252
// (ANSI) text the program reads: they start with a UTF-16 byte-order mark
// (FF FE or FE FF), or, without one, each of the first four characters
// (all there are, when fewer) has a NUL byte in the same place of its pair
// and none in the other: the high bytes of the ASCII keywords a module or
// settings file starts with. NUL bytes further on (UTF-16 characters in a
// comment of a Windows-1252 module) do not make it UTF-16; Windows-1252
// text holds no NUL byte at all.
bool LooksLikeUtf16(std::string_view bytes);
