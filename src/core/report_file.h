#pragma once
// Writing a text report: ReportWriter takes the report's bytes, hands them
// on in blocks as they come (a report never stands whole in memory) and
// makes them the report file only at Commit. A writer dropped before Commit,
// or after a failure, leaves the file of that name as it was.
//
// The bytes go through the installed outside::ReportFiles; DiskReports()
// is the default: it writes the report as a FileReplacement (a hidden file
// beside the target, renamed over it when the report is complete;
// core/filewrite.h).
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/outside.h"

// The report files on disk (FileReplacement).
outside::ReportFiles& DiskReports();

// What one report command did: how many reports it wrote, how many it
// could not write (each such failure was reported), and the folders of
// all of them, in the order first met.
struct ReportTally {
  long Written = 0;
  long NotWritten = 0;
  std::vector<std::string> Folders;

  // Counts the report of that path.
  void Count(const std::string& path, bool written);

 private:
  std::unordered_set<std::string> seen_;
};

class ReportWriter {
 public:
  enum class Mode {
    Create,  // the report starts empty
    Append,  // the report starts with what the file holds; it must exist
  };
  // Starts the report for path. Raises 75 (path/file access error) when it
  // cannot be started, 53 (file not found) when Append finds no file.
  ReportWriter(const std::string& path, Mode mode);
  ~ReportWriter();
  ReportWriter(const ReportWriter&) = delete;
  ReportWriter& operator=(const ReportWriter&) = delete;

  // Appends bytes. The first failure to write raises 75; from then on the
  // writer is Failed(), takes nothing more and cannot be committed, so the
  // report's other steps see it and stop.
  void Write(std::string_view bytes);
  // text, then CR LF.
  void Line(std::string_view text);
  // n empty lines.
  void BlankLines(int n);
  bool Failed() const { return failed_; }

  // Writes what is left and makes the report the file. Raises 75 when
  // that fails (the file stays as it was).
  void Commit();

 private:
  void Flush();
  [[noreturn]] void Fail(const std::string& why);

  std::string path_;
  std::unique_ptr<outside::ReportOut> out_;
  std::string buffer_;
  bool failed_ = false;
  bool committed_ = false;
};
