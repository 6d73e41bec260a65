// Report files on disk: a report replaces its file only when it is
// complete. A report whose writing fails half way (here: the file size limit
// of the process, as a full disk would) is reported once and leaves the
// older file as it was, with no temporary file left behind; a complete one
// replaces it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "model/clsProjekt.h"
#include "analysis/report_structure.h"
#include "analysis/reports.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/files.h"

namespace fs = std::filesystem;

namespace {

// Writes past `bytes` fail with EFBIG while it lives (SIGXFSZ ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    oldHandler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit l = saved_;
    l.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &l);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit saved_{};
  void (*oldHandler_)(int) = nullptr;
};

class ReportFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zv_report_files_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    p = NewProject();
    p->FullPath = (dir / "P.vbp").string();
    // 4,000 variables that nothing uses: each report is well over 64 KB.
    std::string text;
    for (int i = 0; i < 4000; ++i) text += "Public Variable" + std::to_string(i) + " As Long\n";
    m = calldump::AddModule(p, "modMany", "module", text);
    m->FullPath = (dir / "modMany.bas").string();
    calldump::Structure(p);
  }
  void TearDown() override {
    CloseProject();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // Files in the folder whose name is not in `expected`.
  std::vector<std::string> Strays(const std::vector<std::string>& expected) const {
    std::vector<std::string> strays;
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string name = e.path().filename().string();
      if (std::find(expected.begin(), expected.end(), name) == expected.end()) strays.push_back(name);
    }
    return strays;
  }

  fs::path dir;
  clsProjekt* p = nullptr;
  clsModul* m = nullptr;
  RecordingOutside rec;
};

TEST_F(ReportFiles, AFailedReportLeavesTheOlderFileAndACompleteOneReplacesIt) {
  const struct {
    const char* what;
    std::string file;
    std::function<void()> run;
  } reports[] = {
      {"structure", "modMany.bas Structure.txt", [] { AnalyseErgebnisStructure(); }},
      {"calls", "modMany.bas Calls.txt", [] { AnalyseErgebnisCalls(); }},
      {"dead objects", "P.vbp Deaths.txt", [] { AnalyseErgebnisDeaths(); }},
      {"dead objects of one module", "P.vbp Deaths.txt", [this] { m->AnalyseErgebnisDeaths(); }},
  };
  for (const auto& r : reports) {
    SCOPED_TRACE(r.what);
    const fs::path file = dir / r.file;
    const std::string older = "an older report\r\n";
    std::ofstream(file, std::ios::binary) << older;
    const std::vector<std::string> expected = {"modMany.bas", "P.vbp", r.file};
    rec.errors.clear();
    {
      FileSizeLimit limit(64 * 1024);
      r.run();
    }
    ASSERT_EQ(rec.errors.size(), 1u);
    EXPECT_EQ(rec.errors[0].number, 75);
    EXPECT_EQ(ReadBytes(file), older);
    EXPECT_EQ(Strays(expected), std::vector<std::string>{});

    rec.errors.clear();
    r.run();
    EXPECT_TRUE(rec.errors.empty());
    const std::string written = ReadBytes(file);
    EXPECT_GT(written.size(), 64u * 1024u);
    EXPECT_EQ(written.rfind(older, 0) == 0, r.what == std::string("dead objects of one module"))
        << "only the module's own writer appends";
    EXPECT_EQ(Strays(expected), std::vector<std::string>{});
    fs::remove(file);
  }
}

}  // namespace
