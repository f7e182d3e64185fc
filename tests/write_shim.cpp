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
// Under AddressSanitizer the sanitizer's runtime is preloaded before it.

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

namespace {
long piece = 0, delayUs = 0, failAt = 0, failCount = 1, writes = 0;
int failErrno = EIO;
bool noFallocate = false, noTmpfile = false;
char folders[8][4096];
int folderCount = 0;

long Number(const char* name, long fallback) {
  const char* v = getenv(name);
  return v && *v ? strtol(v, nullptr, 10) : fallback;
}

__attribute__((constructor)) void Setup() {
  piece = Number("SELVARIN_SHIM_PIECE", 0);
  delayUs = Number("SELVARIN_SHIM_DELAY_US", 0);
  failAt = Number("SELVARIN_SHIM_FAIL_AT", 0);
  failCount = Number("SELVARIN_SHIM_FAIL_COUNT", 1);
  noFallocate = Number("SELVARIN_SHIM_NO_FALLOCATE", 0) != 0;
  noTmpfile = Number("SELVARIN_SHIM_NO_TMPFILE", 0) != 0;
  if (const char* e = getenv("SELVARIN_SHIM_ERRNO")) {
    if (!strcmp(e, "EIO"))
      failErrno = EIO;
    else if (!strcmp(e, "ENOSPC"))
      failErrno = ENOSPC;
    else if (!strcmp(e, "EDQUOT"))
      failErrno = EDQUOT;
    else if (*e)
      failErrno = int(strtol(e, nullptr, 10));
  }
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

bool Watched(int fd) {
  char link[64], path[4096];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  const ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0)
    return false;
  path[n] = '\0';
  return Below(path);
}

// For a watched write: waits, then says whether it fails (with errno set) and how much it takes.
bool Fails(size_t& count) {
  if (delayUs > 0) {
    const timespec pause{delayUs / 1000000, (delayUs % 1000000) * 1000};
    nanosleep(&pause, nullptr);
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
  if (Watched(fd) && Fails(count))
    return -1;
  return real(fd, data, count);
}

ssize_t pwrite(int fd, const void* data, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
  if (Watched(fd) && Fails(count))
    return -1;
  return real(fd, data, count, offset);
}

ssize_t pwrite64(int fd, const void* data, size_t count, off_t offset) {
  static auto real = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite64");
  if (Watched(fd) && Fails(count))
    return -1;
  return real(fd, data, count, offset);
}

int fallocate(int fd, int mode, off_t offset, off_t length) {
  static auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate");
  if (noFallocate && Watched(fd)) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return real(fd, mode, offset, length);
}

int fallocate64(int fd, int mode, off_t offset, off_t length) {
  static auto real = Next<int (*)(int, int, off_t, off_t)>("fallocate64");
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
    if (Below(path) && RefusedTmpfile(flags))                                                                        \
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
  if (path[0] == '/' && Below(path) && RefusedTmpfile(flags))
    return -1;
  return real(dir, path, flags, mode);
}
}
