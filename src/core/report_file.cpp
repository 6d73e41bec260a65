/*
 * Writes text reports to disk through a buffered writer. ReportWriter gathers bytes in a
 * block-sized buffer, hands each full block to the ReportOut that the installed ReportFiles made,
 * and at Commit makes them the file. DiskReportFiles, returned by DiskReports(), makes DiskReport
 * objects, each owning a FileReplacement that is committed once and then released. Append copies
 * the existing file's bytes into a fresh replacement before the caller adds more. A failed write
 * or commit abandons the ReportOut and raises 75, and the writer then ignores further calls, as it
 * does after a commit.
 */
#include "core/report_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "core/errors.h"
#include "core/filewrite.h"

namespace {

namespace fs = std::filesystem;

// The bytes a writer collects before it hands them on.
constexpr std::size_t kBlock = 64 * 1024;

// An errno of 0 (a failure that set none) reads as EIO's text, so the reason is never empty.
std::string Reason(int err) { return std::strerror(err != 0 ? err : EIO); }

// A report on disk: written as a replacement of its file (a hidden file of
// its own beside it, renamed over it by Commit, removed when the report is
// abandoned; written through a link, the file's permission bits kept).
class DiskReport final : public outside::ReportOut {
 public:
  static std::unique_ptr<DiskReport> Start(const std::string& path, std::string& why) {
    std::unique_ptr<FileReplacement> file = FileReplacement::Start(path, why);
    if (!file) return nullptr;
    return std::unique_ptr<DiskReport>(new DiskReport(std::move(file)));
  }

  bool Write(std::string_view bytes, std::string& why) override {
    if (!file_) {
      why = "the file is closed";
      return false;
    }
    return file_->Write(bytes, why);
  }

  bool Commit(std::string& why) override {
    if (!file_) {
      why = "the file is closed";
      return false;
    }
    const bool done = file_->Commit(why);
    // The replacement is released whether Commit succeeded or not, so a later Write or Commit
    // reports the file closed.
    file_.reset();
    return done;
  }

 private:
  explicit DiskReport(std::unique_ptr<FileReplacement> file) : file_(std::move(file)) {}

  std::unique_ptr<FileReplacement> file_;
};

class DiskReportFiles final : public outside::ReportFiles {
 public:
  std::unique_ptr<outside::ReportOut> Create(const std::string& path, std::string& why) override {
    return DiskReport::Start(path, why);
  }

  std::unique_ptr<outside::ReportOut> Append(const std::string& path, std::string& why) override {
    std::error_code ec;
    // A folder or a missing path fails here, before any replacement file is started.
    if (!fs::is_regular_file(fs::path(path), ec)) {
      why = "no such file";
      return nullptr;
    }
    std::ifstream in(fs::path(path), std::ios::binary);
    if (!in) {
      why = Reason(errno);
      return nullptr;
    }
    // Started only after the source opened; returning null on a failed copy drops the replacement,
    // leaving the file as it was.
    std::unique_ptr<DiskReport> out = DiskReport::Start(path, why);
    if (!out) return nullptr;
    std::string block(kBlock, '\0');
    // The last read sets eof with a short gcount, which is still written: a 100 KiB file goes as
    // 64 KiB, then 36 KiB.
    while (in) {
      in.read(block.data(), static_cast<std::streamsize>(block.size()));
      const std::streamsize got = in.gcount();
      if (got > 0 && !out->Write(std::string_view(block.data(), static_cast<std::size_t>(got)), why)) return nullptr;
    }
    // eof and fail end the loop normally; only bad marks a read error.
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
  // seen_ keeps Folders free of duplicates while Folders keeps the first-met order; a bare file
  // name counts as the empty folder.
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
  // After a failure or a commit out_ is null, so nothing may reach it.
  if (failed_ || committed_) return;
  buffer_.append(bytes);
  // A single Write larger than a block is handed on whole, not split.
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
  // Fail does not return, so the buffer is cleared here only after a successful hand-on.
  buffer_.clear();
}

void ReportWriter::Fail(const std::string& why) {
  failed_ = true;
  // The swap frees the buffer's memory, which clear would keep.
  std::string().swap(buffer_);
  out_.reset();  // abandoned: the file stays as it was
  Raise(75, "Path/File access error: " + path_ + " (" + why + ")");
}

void ReportWriter::Commit() {
  if (failed_ || committed_) return;
  Flush();
  std::string why;
  if (!out_->Commit(why)) Fail(why);
  // Reached only when out_->Commit succeeded, since Fail does not return.
  committed_ = true;
  out_.reset();
}
