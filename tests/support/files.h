#pragma once
// File helpers shared by the tests.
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

// An empty folder of that name under the temporary folder (emptied when it
// exists); the caller removes it.
inline std::filesystem::path FreshTempFolder(const std::string& name) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}
