// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// Starts a program on the X display and reports, on one line, the milliseconds from exec to
// the map of its first top-level window, the milliseconds until the first drawing into that
// window, and its resident memory (kB) once it has sat idle for a while. It watches from
// outside: the program gets no argument or variable from us beyond those named after it (a
// Windows program runs as its loader's argument: startup_probe 500 wine-run selvarin.exe).
//
//   startup_probe <idle-ms> <program> [argument...]

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

long ResidentKb(pid_t pid) {
  const std::string path = "/proc/" + std::to_string(pid) + "/status";
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f)
    return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, "VmRSS:", 6) == 0)
      kb = std::strtol(line + 6, nullptr, 10);
  std::fclose(f);
  return kb;
}

// A window can be gone again before we watch it, or be input-only (Wine makes such top-level
// windows), where Damage has nothing to report: neither is a failure of the probe.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <idle-ms> <program> [argument...]\n", argv[0]);
    return 2;
  }
  const int idleMs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XSetErrorHandler(IgnoreError);
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    std::fprintf(stderr, "no Damage extension\n");
    return 2;
  }
  // Every top-level window created and mapped reaches us as CreateNotify and MapNotify;
  // drawing into a window we watch from its creation on, as DamageNotify.
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double start = NowMs();
  const pid_t child = fork();
  if (child == 0) {
    // The programs' own messages would only interleave with the figures; should /dev/null not
    // open, they stay on the terminal.
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
      dup2(null, STDERR_FILENO);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  double mapped = -1, drawn = -1;
  Window shown = 0;
  while (drawn < 0) {
    while (XPending(display)) {
      XEvent e;
      XNextEvent(display, &e);
      if (e.type == CreateNotify && !e.xcreatewindow.override_redirect) {
        XDamageCreate(display, e.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (e.type == MapNotify && !e.xmap.override_redirect && mapped < 0) {
        mapped = NowMs();
        shown = e.xmap.window;
      } else if (e.type == damageEvent + XDamageNotify && mapped >= 0 &&
                 reinterpret_cast<XDamageNotifyEvent*>(&e)->drawable == shown) {
        drawn = NowMs();
        break;
      }
    }
    if (drawn >= 0)
      break;
    if (NowMs() - start > 20000 || waitpid(child, nullptr, WNOHANG) == child) {
      std::fprintf(stderr, "%s showed no window\n", argv[2]);
      kill(child, SIGKILL);
      return 1;
    }
    // Sleep until the X connection has something for us.
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(ConnectionNumber(display), &fds);
    timeval tv{0, 1000};
    select(ConnectionNumber(display) + 1, &fds, nullptr, nullptr, &tv);
  }
  usleep(useconds_t(idleMs) * 1000);
  const long kb = ResidentKb(child);
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  std::printf("%.2f %.2f %ld\n", mapped - start, drawn - start, kb);
  return 0;
}
