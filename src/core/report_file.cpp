#include "core/report_file.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/errors.h"

namespace {

namespace fs = std::filesystem;

// The bytes a writer collects before it hands them on.
constexpr std::size_t kBlock = 64 * 1024;

std::string Reason(int err) { return std::strerror(err != 0 ? err : EIO); }

std::string RandomHex() {
  static std::mt19937_64 gen([] {
    unsigned long long seed = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      std::random_device rd;
      seed ^= (static_cast<unsigned long long>(rd()) << 32) ^ rd();
    } catch (...) {
      // the clock alone; an exclusive create catches a name in use
    }
    return seed;
  }());
  char s[17];
  std::snprintf(s, sizeof s, "%016llx", static_cast<unsigned long long>(gen()));
  return s;
}

// A report on disk: a hidden file beside the target, created for this
// report alone, renamed over the target by Commit and removed when the
// report is abandoned.
class DiskReport final : public outside::ReportOut {
 public:
  static std::unique_ptr<DiskReport> Start(const std::string& path, std::string& why) {
    const fs::path target(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
      const fs::path temp = target.parent_path() / (".~zv" + RandomHex() + ".tmp");
      errno = 0;
      if (FILE* f = std::fopen(temp.c_str(), "wbx")) {
        // Unbuffered: the writer hands on whole blocks, and a failure shows
        // at the write that met it.
        std::setvbuf(f, nullptr, _IONBF, 0);
        return std::unique_ptr<DiskReport>(new DiskReport(target, temp, f));
      }
      if (errno != EEXIST) {
        why = Reason(errno);
        return nullptr;
      }
    }
    why = "no free name for a temporary file";
    return nullptr;
  }

  ~DiskReport() override {
    if (file_) std::fclose(file_);
    if (!done_) {
      std::error_code ec;
      fs::remove(temp_, ec);
    }
  }

  bool Write(std::string_view bytes, std::string& why) override {
    if (!file_) {
      why = "the file is closed";
      return false;
    }
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      why = Reason(errno);
      return false;
    }
    return true;
  }

  bool Commit(std::string& why) override {
    if (!file_) {
      why = "the file is closed";
      return false;
    }
    errno = 0;
    const bool flushed = std::fflush(file_) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file_) == 0;
    const int closeError = errno;
    file_ = nullptr;
    if (!flushed || !closed) {
      why = Reason(!flushed ? flushError : closeError);
      return false;
    }
    std::error_code ec;
    fs::rename(temp_, target_, ec);
    if (ec) {
      why = ec.message();
      return false;
    }
    done_ = true;
    return true;
  }

 private:
  DiskReport(fs::path target, fs::path temp, FILE* f) : target_(std::move(target)), temp_(std::move(temp)), file_(f) {}

  fs::path target_, temp_;
  FILE* file_ = nullptr;
  bool done_ = false;
};

class DiskReportFiles final : public outside::ReportFiles {
 public:
  std::unique_ptr<outside::ReportOut> Create(const std::string& path, std::string& why) override {
    return DiskReport::Start(path, why);
  }

  std::unique_ptr<outside::ReportOut> Append(const std::string& path, std::string& why) override {
    std::error_code ec;
    if (!fs::is_regular_file(fs::path(path), ec)) {
      why = "no such file";
      return nullptr;
    }
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) {
      why = Reason(errno);
      return nullptr;
    }
    std::unique_ptr<DiskReport> out = DiskReport::Start(path, why);
    if (!out) return nullptr;
    std::string block(kBlock, '\0');
    while (in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      const std::streamsize got = in.gcount();
      if (got > 0 && !out->Write(std::string_view(block.data(), static_cast<std::size_t>(got)), why)) return nullptr;
    }
    if (in.bad()) {
      why = "the file cannot be read";
      return nullptr;
    }
    return out;
  }
};

}  // namespace

void ReportTally::Count(const std::string& path, bool written) {
  ++(written ? Written : NotWritten);
  std::string folder = fs::path(path).parent_path().string();
  if (seen_.insert(folder).second) Folders.push_back(std::move(folder));
}

outside::ReportFiles& DiskReports() {
  static DiskReportFiles disk;
  return disk;
}

// ---------------------------------------------------------------------------

ReportWriter::ReportWriter(const std::string& path, Mode mode) : path_(path) {
  std::string why;
  outside::ReportFiles* files = outside::Current().reports;
  if (mode == Mode::Append) {
    out_ = files->Append(path, why);
    if (!out_) Raise(vberr::FileNotFound, "File not found: " + path + " (" + why + ")");
  } else {
    out_ = files->Create(path, why);
    if (!out_) Raise(75, "Path/File access error: " + path + " (" + why + ")");
  }
  buffer_.reserve(kBlock);
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::Write(std::string_view bytes) {
  if (failed_ || committed_) return;
  buffer_.append(bytes);
  if (buffer_.size() >= kBlock) Flush();
}

void ReportWriter::Line(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void ReportWriter::BlankLines(int n) {
  for (int i = 0; i < n; ++i) Write("\r\n");
}

void ReportWriter::Flush() {
  if (buffer_.empty()) return;
  std::string why;
  if (!out_->Write(buffer_, why)) Fail(why);
  buffer_.clear();
}

void ReportWriter::Fail(const std::string& why) {
  failed_ = true;
  std::string().swap(buffer_);
  out_.reset();  // abandoned: the file stays as it was
  Raise(75, "Path/File access error: " + path_ + " (" + why + ")");
}

void ReportWriter::Commit() {
  if (failed_ || committed_) return;
  Flush();
  std::string why;
  if (!out_->Commit(why)) Fail(why);
  committed_ = true;
  out_.reset();
}
