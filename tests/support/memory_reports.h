#pragma once
// Report files kept in memory: the reports' bytes never touch the disk.
// Used by the report tests (what was handed on, when, and a write that
// fails) and by the fuzz harnesses (bytes counted, nothing kept).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/outside.h"

struct MemoryReports : outside::ReportFiles {
  std::map<std::string, std::string> files;  // the committed reports, by path
  std::vector<std::size_t> writes;           // the size of every write, in order (kept ones)
  long long written = 0;                     // bytes handed on, committed or not
  long long failAfter = -1;                  // a write that would pass this many bytes fails
  bool keep = true;                          // false: count the bytes, keep nothing (no writes either)

  // Installs itself for its lifetime.
  MemoryReports() : saved_(outside::Current().reports) { outside::Current().reports = this; }
  ~MemoryReports() override { outside::Current().reports = saved_; }
  MemoryReports(const MemoryReports&) = delete;
  MemoryReports& operator=(const MemoryReports&) = delete;

  std::unique_ptr<outside::ReportOut> Create(const std::string& path, std::string&) override {
    return std::make_unique<Out>(*this, path, std::string());
  }
  std::unique_ptr<outside::ReportOut> Append(const std::string& path, std::string& why) override {
    auto it = files.find(path);
    if (it == files.end()) {
      why = "no such file";
      return nullptr;
    }
    return std::make_unique<Out>(*this, path, it->second);
  }

 private:
  struct Out : outside::ReportOut {
    Out(MemoryReports& owner, std::string path, std::string start)
        : owner_(owner), path_(std::move(path)), text_(std::move(start)) {}
    bool Write(std::string_view bytes, std::string& why) override {
      if (owner_.failAfter >= 0 && owner_.written + static_cast<long long>(bytes.size()) > owner_.failAfter) {
        why = "No space left on device";
        return false;
      }
      owner_.written += static_cast<long long>(bytes.size());
      if (!owner_.keep) return true;  // a fuzz run: nothing grows from input to input
      owner_.writes.push_back(bytes.size());
      text_.append(bytes);
      return true;
    }
    bool Commit(std::string&) override {
      if (owner_.keep) owner_.files[path_] = std::move(text_);
      return true;
    }
    MemoryReports& owner_;
    std::string path_, text_;
  };

  outside::ReportFiles* saved_;
};
