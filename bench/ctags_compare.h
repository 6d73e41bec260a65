// The declarations-only yardstick of the benchmark: universal-ctags run
// over the same form and module files, in a process of its own, timed in
// the same run as the analyser so that the two figures always stand side
// by side (a ratio, never an absolute time from another day or machine).
//
// ctags reads its file list from a file (-L), parses every file as Basic
// whatever its extension, writes its tags to /dev/null and does not sort
// them (sorting would start an external sort program). Header-only, used
// by bench/zvbench.cpp and its test.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace zvbench {

// What to tell a user who asked for the comparison without the tool.
inline constexpr const char* kCtagsHint =
    "--vs-ctags needs universal-ctags on the PATH (Debian: apt-get install universal-ctags)";

struct CtagsRun {
  bool ok = false;
  double ms = 0;     // wall time, process start to exit
  double cpuMs = 0;  // user and system time of the ctags process
  std::string error;
};

namespace detail {

// Runs argv with stdin from /dev/null and stdout into `out` (read whole);
// stderr goes to /dev/null. Answers the exit status (-1: not started) and
// the child's resource use.
inline int Spawn(const std::vector<std::string>& argv, std::string* out, rusage* use) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  int pipeFds[2] = {-1, -1};
  if (out && pipe(pipeFds) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
  if (out) {
    posix_spawn_file_actions_adddup2(&fa, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&fa, pipeFds[0]);
    posix_spawn_file_actions_addclose(&fa, pipeFds[1]);
  } else {
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, args[0], &fa, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  if (out) {
    close(pipeFds[1]);
    if (rc == 0) {
      char buf[4096];
      for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out->append(buf, static_cast<std::size_t>(n));
    }
    close(pipeFds[0]);
  }
  if (rc != 0) return -1;
  int status = 0;
  rusage u{};
  if (wait4(pid, &status, 0, &u) != pid) return -1;
  if (use) *use = u;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0; }

}  // namespace detail

// "" when `program` answers --version as universal-ctags, else the hint.
inline std::string CtagsMissing(const std::string& program = "ctags") {
  std::string version;
  const int rc = detail::Spawn({program, "--version"}, &version, nullptr);
  if (rc != 0 || version.find("Universal Ctags") == std::string::npos) return kCtagsHint;
  return "";
}

// One ctags run over `files`; the list is written to `listFile` first.
inline CtagsRun RunCtags(const std::vector<std::string>& files, const std::string& listFile,
                         const std::string& program = "ctags") {
  CtagsRun r;
  {
    std::ofstream list(listFile, std::ios::binary | std::ios::trunc);
    for (const std::string& f : files) list << f << '\n';
    if (!list) {
      r.error = "cannot write the file list " + listFile;
      return r;
    }
  }
  const std::vector<std::string> argv = {program,        "--options=NONE",         "--sort=no", "-f",
                                         "/dev/null",    "--language-force=Basic", "-L",        listFile};
  rusage use{};
  const auto t0 = std::chrono::steady_clock::now();
  const int rc = detail::Spawn(argv, nullptr, &use);
  const auto t1 = std::chrono::steady_clock::now();
  if (rc != 0) {
    r.error = rc < 0 ? "cannot run " + program : program + " exited with " + std::to_string(rc);
    return r;
  }
  r.ok = true;
  r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
  r.cpuMs = detail::Ms(use.ru_utime) + detail::Ms(use.ru_stime);
  return r;
}

}  // namespace zvbench
