#pragma once
// The project file (*.vbp) on this system: its lines, and the module paths
// it names, which are Windows paths (backslashes, any letter case), found on
// a file system that tells letter cases apart.
//
// The project object's own operations on the file (Projekt_Laden, the name,
// the counts, the constants, the module path rule) are members of
// clsProjekt, defined in project_file.cpp.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace projectfile {

// The file's lines without their line ends (CR LF, LF and a lone CR each end
// a line; a last line without a line end counts). Raises FileError (it
// names the file and says why) when the file cannot be read.
std::vector<std::string> ReadLines(const std::string& path);

// A module path as the project file forms it, found on disk: backslashes
// become "/", every component is matched against its directory ignoring
// letter case (Windows-1252 folding; names on disk in UTF-8 compare by
// their Windows-1252 text), "." and ".." are kept. The answer is the path
// of the file on disk; a path that cannot be followed to the end comes back
// with "/" separators, as far as it was found and unchanged from there. A
// drive path ("C:\...") is no path on this system and comes back as
// written.
std::string ResolveModulPath(const std::string& path);

// The same, for many paths in a row (one project's entries): each
// directory that has to be searched is listed once.
class ModulPathResolver {
 public:
  std::string Resolve(const std::string& path);

 private:
  // directory -> folded name -> the name on disk (the first in byte order)
  std::unordered_map<std::string, std::unordered_map<std::string, std::string>> listings_;
  const std::unordered_map<std::string, std::string>& Listing(const std::string& dir);
  // Folders already found to exist, so that the modules of one folder ask
  // the file system about it once.
  std::unordered_set<std::string> folders_;
};

// Why the file at path is not opened as a project, in a message that names
// it: it cannot be read (FileProblem's words), or it lists no form, module,
// class module or user control (an empty file, binary data, some other
// kind of file). "" when it is a project file. A project whose entries are
// all class modules and user controls opens (they are counted, not loaded).
std::string WhyNoProject(const std::string& path);

// Cuts the conditional-compilation table back to its built-in entries
// ("win32", "win16"), keeping their values, so that the constants of a
// project opened earlier decide nothing in the next one.
void CutCondConstsToBuiltIns();

}  // namespace projectfile
