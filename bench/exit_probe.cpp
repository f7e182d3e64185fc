// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Starts a program and reports, on one line, the milliseconds from fork to its end, the
// processor time it took (user and system, ms), its peak resident memory (kB) and its exit
// status. Its standard output and error go to /dev/null, so that a terminal's speed is no part
// of the figure.
//
//   exit_probe <program> [argument...]

#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double Ms(const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <program> [argument...]\n", argv[0]);
    return 2;
  }
  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, STDOUT_FILENO);
      dup2(null, STDERR_FILENO);
    }
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) {
    std::perror("exit_probe");
    return 2;
  }
  const double end = NowMs();
  std::printf("%.3f %.3f %ld %d\n", end - start, Ms(usage.ru_utime) + Ms(usage.ru_stime), usage.ru_maxrss,
              WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
