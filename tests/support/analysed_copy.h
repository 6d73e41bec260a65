#pragma once
// A test whose project is a copy of a fixture folder (in a fresh temporary
// folder of the test's own), loaded and analysed before each test and closed
// after it. The errors of loading are counted apart from the analysis's.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "model/clsProjekt.h"
#include "support/calldump.h"
#include "support/fakes.h"
#include "support/files.h"

class AnalysedCopy : public ::testing::Test {
 protected:
  // fixture: the folder to copy; vbp: the project file's name in it.
  AnalysedCopy(std::string fixture, std::string vbp) : fixture_(std::move(fixture)), vbp_(std::move(vbp)) {}

  void SetUp() override {
    dir = CopyOfFixture(fixture_, "zv_" + vbp_ + "_" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
    p = calldump::LoadProject((dir / vbp_).string());
    loadErrors = out.errors.size();
    p->Remove_All_Calls();
    p->Who_Calls_Who();
  }
  void TearDown() override {
    CloseProject();
    std::filesystem::remove_all(dir);
  }

  RecordingOutside out;
  clsProjekt* p = nullptr;
  std::filesystem::path dir;
  std::size_t loadErrors = 0;

 private:
  std::string fixture_, vbp_;
};
