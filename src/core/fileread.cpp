#include "core/fileread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

FileRead ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& bytes) {
  bytes.clear();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
  // Only a plain file: a folder fails, and a pipe or a device could block
  // or never end.
  if (!S_ISREG(st.st_mode)) return FileRead::Unreadable;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return FileRead::TooLarge;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? FileRead::Missing : FileRead::Unreadable;
  FileRead result = FileRead::Read;
  // The size may have changed since it was asked: read up to one byte past
  // the cap to tell a file that grew beyond it.
  bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (bytes.size() > maxBytes) {
        result = FileRead::TooLarge;
        break;
      }
      bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
    }
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      result = FileRead::Unreadable;
      break;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (result != FileRead::Read) {
    std::string().swap(bytes);
    return result;
  }
  bytes.resize(got);
  return FileRead::Read;
}
