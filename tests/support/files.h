#pragma once
// File helpers shared by the tests.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// A file's bytes as they stand; "" when it cannot be read.
inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// A path of that name under the temporary folder that belongs to this
// process: the process id is added, so that two runs of the suite side by
// side never share a file.
inline std::filesystem::path TempPathOfThisProcess(const std::string& name) {
  return std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
}

// An empty folder of that name under the temporary folder, this process's
// own (emptied when it exists); the caller removes it.
inline std::filesystem::path FreshTempFolder(const std::string& name) {
  const std::filesystem::path dir = TempPathOfThisProcess(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// The files of a fixture folder (not its subfolders) copied into a fresh
// temporary folder of that name, so that what a test writes beside them
// (reports) stays out of the sources; the caller removes it.
inline std::filesystem::path CopyOfFixture(const std::filesystem::path& fixture, const std::string& name) {
  const std::filesystem::path dir = FreshTempFolder(name);
  for (const auto& e : std::filesystem::directory_iterator(fixture))
    if (e.is_regular_file()) std::filesystem::copy_file(e.path(), dir / e.path().filename());
  return dir;
}
