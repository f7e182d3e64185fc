// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// A write shim for LD_PRELOAD: faults of the disk, injected from outside the program. It acts
// only on files below the folders named in SELVARIN_SHIM_FOLDERS (separated by ':'), so that
// the program's other output passes untouched:
//   SELVARIN_SHIM_PIECE=n       each write takes at most n bytes (the caller sees short writes)
//   SELVARIN_SHIM_DELAY_US=n    each write waits n microseconds first
//   SELVARIN_SHIM_FAIL_AT=n     the n-th write (from 1) fails ...
//   SELVARIN_SHIM_FAIL_COUNT=n  ... and the n-1 after it (0: every write from there on)
//   SELVARIN_SHIM_ERRNO=e       ... with this errno: EIO, ENOSPC, EDQUOT or a number
//   SELVARIN_SHIM_NO_FALLOCATE=1   fallocate is not supported (EOPNOTSUPP)
//   SELVARIN_SHIM_NO_TMPFILE=1     O_TMPFILE is not supported (EOPNOTSUPP)
//   SELVARIN_SHIM_FAIL_FILE=path   every write to that file fails with ERRNO ...
//   SELVARIN_SHIM_FAIL_FILE_AFTER=n   ... once n writes to it went through (a lasting fault)
//   SELVARIN_SHIM_EINTR=1          open, ftruncate, fallocate, fsync, rename, link and linkat
//                                  fail with EINTR every other call, as if a signal came
//   SELVARIN_SHIM_KILL_AT=n        the process kills itself at the n-th write (from 1)
//   SELVARIN_SHIM_KILL_FILE=path   ... or at a write to that file ...
//   SELVARIN_SHIM_KILL_FILE_AFTER=n   ... once n writes to it went through
//   SELVARIN_SHIM_FOLDER_FSYNC_ERRNO=e   flushing a folder fails with this errno
//   SELVARIN_SHIM_UNLINK_ERRNO=e   removing a file fails with this errno
//   SELVARIN_SHIM_REPORT=path      at exit, how many calls of each kind were interrupted
// Under AddressSanitizer the sanitizer's runtime is preloaded before it.

#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace {
long piece = 0, delayUs = 0, failAt = 0, failCount = 1, writes = 0;
int failErrno = EIO;
bool noFallocate = false, noTmpfile = false, interrupt = false;
char failFile[4096], report[4096], killFile[4096];
long failFileAfter = 0, failFileWrites = 0, killAt = 0, killFileAfter = 0, killFileWrites = 0;
int folderFsyncErrno = 0, unlinkErrno = 0;
enum Call { OpenCall, TruncateCall, FallocateCall, FsyncCall, RenameCall, LinkCall, Calls };
const char* const CallNames[] = {"open", "ftruncate", "fallocate", "fsync", "rename", "link"};
long calls[Calls], interrupted[Calls];
char folders[8][4096];
int folderCount = 0;

long Number(const char* name, long fallback) {
  const char* v = getenv(name);
  return v && *v ? strtol(v, nullptr, 10) : fallback;
}

int Errno(const char* name, int fallback) {
  const char* e = getenv(name);
  if (!e || !*e)
    return fallback;
  if (!strcmp(e, "EIO"))
    return EIO;
  if (!strcmp(e, "ENOSPC"))
    return ENOSPC;
  if (!strcmp(e, "EDQUOT"))
    return EDQUOT;
  return int(strtol(e, nullptr, 10));
}

__attribute__((constructor)) void Setup() {
  piece = Number("SELVARIN_SHIM_PIECE", 0);
  delayUs = Number("SELVARIN_SHIM_DELAY_US", 0);
  failAt = Number("SELVARIN_SHIM_FAIL_AT", 0);
  failCount = Number("SELVARIN_SHIM_FAIL_COUNT", 1);
  noFallocate = Number("SELVARIN_SHIM_NO_FALLOCATE", 0) != 0;
  noTmpfile = Number("SELVARIN_SHIM_NO_TMPFILE", 0) != 0;
  failErrno = Errno("SELVARIN_SHIM_ERRNO", EIO);
  folderFsyncErrno = Errno("SELVARIN_SHIM_FOLDER_FSYNC_ERRNO", 0);
  unlinkErrno = Errno("SELVARIN_SHIM_UNLINK_ERRNO", 0);
  interrupt = Number("SELVARIN_SHIM_EINTR", 0) != 0;
  failFileAfter = Number("SELVARIN_SHIM_FAIL_FILE_AFTER", 0);
  killAt = Number("SELVARIN_SHIM_KILL_AT", 0);
  killFileAfter = Number("SELVARIN_SHIM_KILL_FILE_AFTER", 0);
  if (const char* f = getenv("SELVARIN_SHIM_KILL_FILE"))
    snprintf(killFile, sizeof killFile, "%s", f);
  if (const char* f = getenv("SELVARIN_SHIM_FAIL_FILE"))
    snprintf(failFile, sizeof failFile, "%s", f);
  if (const char* r = getenv("SELVARIN_SHIM_REPORT"))
    snprintf(report, sizeof report, "%s", r);
  if (const char* list = getenv("SELVARIN_SHIM_FOLDERS")) {
    while (*list && folderCount < 8) {
      const char* end = strchr(list, ':');
      const size_t n = end ? size_t(end - list) : strlen(list);
      if (n > 0 && n < sizeof folders[0]) {
        memcpy(folders[folderCount], list, n);
        folders[folderCount++][n] = '\0';
      }
      list += n;
      if (*list == ':')
        ++list;
    }
  }
}

bool Below(const char* path) {
  for (int i = 0; i < folderCount; ++i) {
    const size_t n = strlen(folders[i]);
    if (!strncmp(path, folders[i], n) && (path[n] == '/' || path[n] == '\0'))
      return true;
  }
  return false;
}

// The path of a descriptor; empty when it has none.
const char* PathOf(int fd, char (&path)[4096]) {
  char link[64];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  path[n > 0 ? n : 0] = '\0';
  return path;
}

bool Watched(int fd) {
  char path[4096];
  return *PathOf(fd, path) && Below(path);
}

// For a watched call of a kind that a signal may interrupt: whether this one is (errno set).
bool Interrupted(Call call) {
  if (!interrupt || ++calls[call] % 2 == 0)
    return false;
  ++interrupted[call];
  errno = EINTR;
  return true;
}

__attribute__((destructor)) void Report() {
  if (!*report)
    return;
  if (FILE* out = fopen(report, "w")) {
    for (int c = 0; c < Calls; ++c)
      fprintf(out, "%s %ld\n", CallNames[c], interrupted[c]);
    fclose(out);
  }
}

// For a watched write: waits, then says whether it fails (with errno set) and how much it takes.
bool Fails(int fd, size_t& count) {
  if (delayUs > 0) {
    const timespec pause{delayUs / 1000000, (delayUs % 1000000) * 1000};
    nanosleep(&pause, nullptr);
  }
  char path[4096];
  if (*killFile && !strcmp(PathOf(fd, path), killFile) && ++killFileWrites > killFileAfter)
    raise(SIGKILL);
  if (killAt > 0 && writes + 1 >= killAt)
    raise(SIGKILL);
  if (*failFile && !strcmp(PathOf(fd, path), failFile) && ++failFileWrites > failFileAfter) {
    errno = failErrno;
    return true;
  }
  ++writes;
  if (failAt > 0 && writes >= failAt && (failCount == 0 || writes < failAt + failCount)) {
    errno = failErrno;
    return true;
  }
  if (piece > 0 && count > size_t(piece))
    count = size_t(piece);
  return false;
}

template <typename F> F Next(const char* name) { return reinterpret_cast<F>(dlsym(RTLD_NEXT, name)); }

bool RefusedTmpfile(int flags) {
#ifdef O_TMPFILE
  if (noTmpfile && (flags & O_TMPFILE) == O_TMPFILE) {
    errno = EOPNOTSUPP;
    return true;
  }
#endif
  return false;
}
}  // namespace

extern "C" {
ssize_t write(int fd, const void* data, size_t count) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t)>("write");
  if (Watched(fd) && Fails(fd, count))
    return -1;
  return real(fd, data, count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (Watched(fd) && Fails(fd, count))
    return -1;
  return real(fd, data, count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  if (Watched(fd) && Fails(fd, count))
    return -1;
  return real(fd, data, count, offset);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
  static auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate");
  if (Watched(fd) && Interrupted(FallocateCall))
    return -1;
  if (noFallocate && Watched(fd)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off_t offset, off_t length) {
  static auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate64");
  if (Watched(fd) && Interrupted(FallocateCall))
    return -1;
  if (noFallocate && Watched(fd)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(fd, mode, offset, length);
}

#define SHIM_OPEN(name)                                                                                              \
  int name(const char* path, int flags, ...) {                                                                       \
    static auto real = Next<int (*)(const char*, int, ...)>(#name);                                                  \
    mode_t mode = 0;                                                                                                 \
    if (flags & (O_CREAT | __O_TMPFILE)) {                                                                           \
      va_list args;                                                                                                  \
      va_start(args, flags);                                                                                         \
      mode = mode_t(va_arg(args, int));                                                                              \
      va_end(args);                                                                                                  \
    }                                                                                                                \
    if (Below(path) && (RefusedTmpfile(flags) || Interrupted(OpenCall)))                                              \
      return -1;                                                                                                     \
    return real(path, flags, mode);                                                                                  \
  }
SHIM_OPEN(open)
SHIM_OPEN(open64)

int openat(int dir, const char* path, int flags, ...) {
  static auto real = Next<int (*)(int, const char*, int, ...)>("openat");
  mode_t mode = 0;
  if (flags & (O_CREAT | __O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = mode_t(va_arg(args, int));
    va_end(args);
  }
  if (path[0] == '/' && Below(path) && (RefusedTmpfile(flags) || Interrupted(OpenCall)))
    return -1;
  return real(dir, path, flags, mode);
}

#define SHIM_TRUNCATE(name)                                                                                          \
  int name(int fd, off_t length) {                                                                                   \
    static auto real = Next<int (*)(int, off_t)>(#name);                                                             \
    if (Watched(fd) && Interrupted(TruncateCall))                                                                    \
      return -1;                                                                                                     \
    return real(fd, length);                                                                                         \
  }
SHIM_TRUNCATE(ftruncate)
SHIM_TRUNCATE(ftruncate64)

int fsync(int fd) {
  static auto real = Next<int (*)(int)>("fsync");
  if (!Watched(fd))
    return real(fd);
  if (Interrupted(FsyncCall))
    return -1;
  struct stat st;
  if (folderFsyncErrno && fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    errno = folderFsyncErrno;
    return -1;
  }
  return real(fd);
}

int unlink(const char* path) {
  static auto real = Next<int (*)(const char*)>("unlink");
  if (unlinkErrno && Below(path)) {
    errno = unlinkErrno;
    return -1;
  }
  return real(path);
}

int rename(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("rename");
  if (Below(to) && Interrupted(RenameCall))
    return -1;
  return real(from, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  static auto real = Next<int (*)(int, const char*, int, const char*, unsigned)>("renameat2");
  if (to[0] == '/' && Below(to) && Interrupted(RenameCall))
    return -1;
  return real(fromDir, from, toDir, to, flags);
}

int link(const char* from, const char* to) {
  static auto real = Next<int (*)(const char*, const char*)>("link");
  if (Below(to) && Interrupted(LinkCall))
    return -1;
  return real(from, to);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  static auto real = Next<int (*)(int, const char*, int, const char*, int)>("linkat");
  if (to[0] == '/' && Below(to) && Interrupted(LinkCall))
    return -1;
  return real(fromDir, from, toDir, to, flags);
}
}
