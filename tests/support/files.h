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
