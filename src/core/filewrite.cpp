#include "core/filewrite.h"

#include <filesystem>
#include <fstream>

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(path, ec)) {
    // A file that cannot be written stays as it is, as it would with a
    // plain overwrite; a folder of that name is not replaced.
    if (!fs::is_regular_file(path, ec)) return false;
    std::ofstream probe(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!probe) return false;
  }
  const std::string temp = path + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) {
    fs::remove(temp, ec);
    return false;
  }
  return true;
}
