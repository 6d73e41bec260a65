// Fuzz harness: the input is a project file (*.vbp) in a folder that holds
// the modules of the call fixture project (tests/fixtures/calls/basic),
// a copy of one of them under another name in a subfolder (Sub\MODUTIL.BAS),
// an empty module file and a folder named like one (empty.bas, folder.bas):
// the file's entries decide what is loaded, from where and with which
// conditional-compilation constants; then the project is analysed,
// reported, cleared and closed (harness.h).
//
// tools/fuzz starts it from these files of tests/fixtures:
// Fixture seeds: *.vbp
//
// A project file is many short entries, and an input costs a whole load
// and analysis: the new features come often and the inputs slowly, so
// libFuzzer's length control (a limit that grows only after hundreds of
// inputs without news) would keep the inputs at the size of the largest
// seed. The length goes up to tools/fuzz's -max_len at once:
// Fuzz options: -len_control=0
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/read_ahead.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::Setup();
    // One helper thread: the loader's and the call analysis's work ahead
    // are taken through (with or without the helper, as it falls), and an
    // input does not pay for starting a helper per processor twice.
    ReadAhead::SetHelpers(1);
    const fuzz::fs::path fixtures = fuzz::fs::path(ZV_FIXTURES) / "calls" / "basic";
    const fuzz::fs::path& work = fuzz::WorkDir();
    std::error_code ec;
    for (const auto& e : fuzz::fs::directory_iterator(fixtures, ec)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".bas" || ext == ".frm" || ext == ".cls")
        fuzz::fs::copy_file(e.path(), work / e.path().filename(), ec);
    }
    fuzz::fs::create_directories(work / "Sub", ec);
    fuzz::fs::copy_file(fixtures / "modUtil.bas", work / "Sub" / "MODUTIL.BAS", ec);
    fuzz::WriteFile(work / "empty.bas", {});
    fuzz::fs::create_directories(work / "folder.bas", ec);
    return true;
  }();
  (void)ready;
  const fuzz::fs::path vbp = fuzz::WorkDir() / "Fuzz.vbp";
  fuzz::WriteFile(vbp, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::RunProject(vbp);
  return 0;
}
