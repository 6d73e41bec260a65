#pragma once
// Replacing a file whole without ever leaving half of it in place of the
// old one: the bytes go to a file of their own beside the target, created
// for them alone under a hidden name nobody else uses, which is renamed over
// the target once it is complete. A target that is a symbolic link is
// written through the link (the file it leads to is replaced, the link
// stays), and the new file keeps the old one's permission bits (a new file
// gets the usual ones). Used by the settings file, the graph files, the
// exported bitmaps and the text reports.
#include <memory>
#include <string>
#include <string_view>

class FileReplacement {
 public:
  // Starts replacing the file at path. Null (and why) when it cannot start:
  // its folder is missing or not writable, an existing file of that name is
  // not writable or is no file, its links go round in a loop.
  static std::unique_ptr<FileReplacement> Start(const std::string& path, std::string& why);
  // Dropped without Commit: the temporary file goes, the target stays.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Appends bytes; false (and why) when they could not be written.
  bool Write(std::string_view bytes, std::string& why);
  // The bytes written become the file; false (and why) when that failed
  // (the target then stays as it was).
  bool Commit(std::string& why);

 private:
  FileReplacement(std::string target, std::string temp, int fd);
  std::string target_, temp_;
  int fd_ = -1;
  bool done_ = false;
};

// The whole file in one call. False when the file cannot be written (see
// Start; or the disk is full); the old file then stays as it was and no
// temporary file is left behind.
bool WriteFileReplacing(const std::string& path, std::string_view bytes);
