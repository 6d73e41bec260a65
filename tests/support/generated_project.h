#pragma once
// A generated project (bench/vbgen.h) written into its own temporary
// folder, removed after the test: for the benchmark's tests.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../bench/vbgen.h"

struct GeneratedProject {
  std::filesystem::path folder;
  std::filesystem::path projectFile;
  vbgen::Result result;

  // `tag` tells the folders of tests that run at the same time apart.
  GeneratedProject(int modules, std::uint64_t seed, const std::string& tag) {
    namespace fs = std::filesystem;
    vbgen::Options o;
    o.modules = modules;
    o.seed = seed;
    result = vbgen::Generate(o);
    folder = fs::temp_directory_path() / ("zv_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    for (const vbgen::File& f : result.files) {
      const fs::path p = folder / fs::path(f.path);
      fs::create_directories(p.parent_path());
      std::ofstream out(p, std::ios::binary);
      out.write(f.text.data(), static_cast<std::streamsize>(f.text.size()));
    }
    projectFile = folder / result.files.front().path;
  }
  ~GeneratedProject() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  GeneratedProject(const GeneratedProject&) = delete;
  GeneratedProject& operator=(const GeneratedProject&) = delete;
};
