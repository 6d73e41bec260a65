#include "core/filewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

std::string Reason(int err) { return std::strerror(err != 0 ? err : EIO); }

std::string RandomHex() {
  static std::mt19937_64 gen([] {
    unsigned long long seed =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      std::random_device rd;
      seed ^= (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    } catch (...) {
      // the clock alone; the exclusive create catches a name in use
    }
    return seed;
  }());
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(gen()));
  return s;
}

// The file a path leads to: the path itself, or where its symbolic links
// lead (a link may lead to a file that does not exist yet). Empty (and why)
// for a loop of links.
fs::path FollowLinks(fs::path p, std::string& why) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(p, ec))) return p;
    const fs::path to = fs::read_symlink(p, ec);
    if (ec) {
      why = ec.message();
      return {};
    }
    p = to.is_absolute() ? to : p.parent_path() / to;
  }
  why = Reason(ELOOP);
  return {};
}

}  // namespace

std::unique_ptr<FileReplacement> FileReplacement::Start(const std::string& path, std::string& why) {
  const fs::path target = FollowLinks(fs::path(path), why);
  if (target.empty()) return nullptr;
  // An existing file keeps its permission bits; it must be a file, and one
  // that could be written, as with a plain overwrite.
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists) {
    if (!S_ISREG(st.st_mode)) {
      why = "not a file";
      return nullptr;
    }
    const int probe = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (probe < 0) {
      why = Reason(errno);
      return nullptr;
    }
    ::close(probe);
  }
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  for (int attempt = 0; attempt < 16; ++attempt) {
    const fs::path temp = folder / (".~zv" + RandomHex() + ".tmp");
    // Private while it is written; the old file's bits once it is there,
    // or the usual ones (the umask's) for a new file.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
    if (fd >= 0) {
      if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) {
        why = Reason(errno);
        ::close(fd);
        ::unlink(temp.c_str());
        return nullptr;
      }
      return std::unique_ptr<FileReplacement>(new FileReplacement(target.string(), temp.string(), fd));
    }
    if (errno != EEXIST) {
      why = Reason(errno);
      return nullptr;
    }
  }
  why = "no free name for a temporary file";
  return nullptr;
}

FileReplacement::FileReplacement(std::string target, std::string temp, int fd)
    : target_(std::move(target)), temp_(std::move(temp)), fd_(fd) {}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!done_) ::unlink(temp_.c_str());
}

bool FileReplacement::Write(std::string_view bytes, std::string& why) {
  if (fd_ < 0) {
    why = "the file is closed";
    return false;
  }
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      why = Reason(errno);
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool FileReplacement::Commit(std::string& why) {
  if (fd_ < 0) {
    why = "the file is closed";
    return false;
  }
  const int closed = ::close(fd_);
  fd_ = -1;
  if (closed != 0) {
    why = Reason(errno);
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    why = Reason(errno);
    return false;
  }
  done_ = true;
  return true;
}

bool WriteFileReplacing(const std::string& path, std::string_view bytes) {
  std::string why;
  std::unique_ptr<FileReplacement> file = FileReplacement::Start(path, why);
  return file && file->Write(bytes, why) && file->Commit(why);
}
