#include "core/fileread.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/clsText.h"

namespace {

std::function<FileProblem::Kind(const std::string&)>& InjectedProblems() {
  static std::function<FileProblem::Kind(const std::string&)> fail;
  return fail;
}

FileProblem FromErrno(int error) {
  FileProblem p;
  p.error = error;
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      p.kind = FileProblem::Missing;
      break;
    case EACCES:
    case EPERM:
      p.kind = FileProblem::Denied;
      break;
    case EISDIR:
      p.kind = FileProblem::Folder;
      break;
    case ELOOP:
      p.kind = FileProblem::LinkLoop;
      break;
    case ENXIO:  // a socket, or a device that is not there
    case ENODEV:
      p.kind = FileProblem::NotPlainFile;
      break;
    default:
      p.kind = FileProblem::ReadFailed;
      break;
  }
  return p;
}

// The kind of a file that is no plain file.
FileProblem FromMode(mode_t mode) {
  FileProblem p;
  p.kind = S_ISDIR(mode) ? FileProblem::Folder : FileProblem::NotPlainFile;
  p.error = S_ISDIR(mode) ? EISDIR : 0;
  return p;
}

}  // namespace

std::string FileProblem::Text() const {
  switch (kind) {
    case None:
      return {};
    case Missing:
      return gText.TextOr(230, "File not found");
    case Denied:
      return gText.TextOr(393, "permission denied");
    case Folder:
      return gText.TextOr(394, "it is a folder, not a file");
    case NotPlainFile:
      return gText.TextOr(395, "it is no plain file (a pipe, a device or a socket)");
    case LinkLoop:
      return gText.TextOr(396, "its symbolic links lead round in a loop");
    case ReadFailed:
      break;
  }
  std::string t = gText.TextOr(397, "a read error");
  if (error != 0) t += std::string(": ") + std::strerror(error);
  return t;
}

long FileProblem::Number() const {
  switch (kind) {
    case Missing:
      return vberr::FileNotFound;
    case Denied:
      return 70;  // permission denied
    default:
      return 75;  // path/file access error
  }
}

std::string FileProblem::Describe(const std::string& path) const {
  if (kind == Missing) return Text() + ": " + path;
  return gText.TextOr(392, "The file cannot be read") + " (" + Text() + "): " + path;
}

void RaiseFileProblem(const std::string& path, FileProblem problem) { throw FileError(path, problem); }

void SetFileProblemForTests(std::function<FileProblem::Kind(const std::string& path)> fail) {
  InjectedProblems() = std::move(fail);
}

int OpenPlainFile(const std::string& path, FileProblem& problem) {
  problem = FileProblem();
  if (const auto& fail = InjectedProblems()) {
    const FileProblem::Kind injected = fail(path);
    if (injected != FileProblem::None) {
      problem.kind = injected;
      problem.error = injected == FileProblem::Denied ? EACCES : 0;
      return -1;
    }
  }
  // Without blocking: opening a pipe for reading waits for a writer.
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    problem = FromErrno(errno);
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    problem = FromErrno(errno);
    ::close(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    problem = FromMode(st.st_mode);
    ::close(fd);
    return -1;
  }
  // A plain file: reads that block are what the readers expect.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

namespace {

// Reads the rest of an opened file into bytes (replacing them).
void ReadOpenedFile(int fd, const std::string& path, std::string& bytes) {
  auto failed = [&path] {
    FileProblem p;
    p.kind = FileProblem::ReadFailed;
    p.error = errno;
    RaiseFileProblem(path, p);
  };
  auto readSome = [&](char* to, std::size_t n) -> std::size_t {
    for (;;) {
      const ssize_t got = ::read(fd, to, n);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) failed();
    }
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) failed();
  const std::size_t size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
  bytes.clear();
  bytes.resize(size);
  std::size_t used = 0;
  while (used < size) {
    const std::size_t got = readSome(bytes.data() + used, size - used);
    if (got == 0) break;
    used += got;
  }
  bytes.resize(used);
  if (used < size) return;
  char more[16384];
  while (const std::size_t got = readSome(more, sizeof more)) bytes.append(more, got);
}

}  // namespace

void ReadWholeFile(const std::string& path, std::string& bytes, std::chrono::system_clock::time_point* modified) {
  FileProblem problem;
  const int fd = OpenPlainFile(path, problem);
  if (fd < 0) RaiseFileProblem(path, problem);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (modified && ::fstat(fd, &st) == 0)
    *modified = std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
  ReadOpenedFile(fd, path, bytes);
}

std::string ReadWholeFile(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

FileRead ReadFileCapped(const std::string& path, std::size_t maxBytes, std::string& bytes, FileProblem* why) {
  bytes.clear();
  FileProblem problem;
  const int fd = OpenPlainFile(path, problem);
  if (fd < 0) {
    if (why) *why = problem;
    return problem.kind == FileProblem::Missing ? FileRead::Missing : FileRead::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) st.st_size = 0;
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
    ::close(fd);
    return FileRead::TooLarge;
  }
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
      if (why) {
        why->kind = FileProblem::ReadFailed;
        why->error = errno;
      }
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

bool LooksLikeUtf16(std::string_view bytes) {
  if (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF") return true;
  // Without a mark: the text's first characters. A module starts with its
  // ASCII keywords (Attribute, VERSION, Option, a comment's apostrophe), a
  // settings file with a section's bracket or a key, so in UTF-16 each of
  // them has its NUL byte in the same place of its pair (the high byte)
  // and a letter in the other. Further on a character of another kind
  // (U+0100 has a NUL low byte) proves nothing, and NUL bytes down in a
  // Windows-1252 text (UTF-16 pasted into a comment) make it no UTF-16
  // text. Binary data that starts with NUL bytes has them in both places.
  constexpr std::size_t kFirstCharacters = 4;
  const std::size_t pairs = std::min(bytes.size() / 2, kFirstCharacters);
  if (pairs == 0) return false;
  for (std::size_t nulAt : {0u, 1u}) {
    bool all = true;
    for (std::size_t i = 0; i < pairs && all; ++i)
      all = bytes[2 * i + nulAt] == '\0' && bytes[2 * i + 1 - nulAt] != '\0';
    if (all) return true;
  }
  return false;
}
