// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The atomic road on Linux. The new content goes to a new file in the target's folder
// (nameless through O_TMPFILE where the file system has it, so that nothing of it stays when
// the save is killed; otherwise under a temporary name), is flushed, renamed over the target
// and the folder flushed. A rename or link that a signal interrupts is made again, and one
// that did its work before the signal counts as done.

#include "platform/files/FileRename.h"

#ifdef Q_OS_UNIX
#include "platform/files/FileHandle.h"
#include "platform/files/FileTemporaries.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Platform {
namespace FileParts {

namespace {
// A new file in a folder, not yet under its final name.
struct NewFile {
  File file;
  Name folder, temporary;  // temporary: empty while it has no name
  ~NewFile() {
    file.Close();
    if (!temporary.isEmpty())
      unlink(temporary.constData());
  }
};

SystemError MakeNewFile(NewFile& made, mode_t mode) {
#ifdef O_TMPFILE
  made.file.fd = OpenRetrying(made.folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, int(mode));
  if (made.file.fd >= 0)
    return 0;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
    return errno;
#endif
  for (int tries = 0; tries < 100; ++tries) {
    const Name path = Join(made.folder, TemporaryName());
    made.file.fd = OpenRetrying(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, int(mode));
    if (made.file.fd >= 0) {
      made.temporary = path;
      return 0;
    }
    if (errno != EEXIST)
      return errno;
  }
  return EEXIST;
}

// A call that names `to` made again while a signal interrupts it: 0, or the errno.
template <typename Call> int Retried(Call call, const char* to, int fd) {
  bool interrupted = false;
  for (;;) {
    if (call() == 0)
      return 0;
    const int error = errno;
    if (error != EINTR)
      return interrupted && (error == EEXIST || error == ENOENT) && NamesFile(to, fd) ? 0 : error;
    interrupted = true;
  }
}

int LinkTo(int fd, const char* to) {
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  return Retried([&] { return linkat(AT_FDCWD, self.constData(), AT_FDCWD, to, AT_SYMLINK_FOLLOW); }, to, fd);
}

// Puts the written file under `target`: over what is there, or with `onlyNew` only where
// nothing is.
SystemError Publish(NewFile& made, const Name& target, bool onlyNew) {
  const int fd = made.file.fd;
  const char* to = target.constData();
  if (made.temporary.isEmpty()) {
    if (onlyNew)
      return LinkTo(fd, to);
    // A name of its own first, as rename takes names only.
    for (int tries = 0;; ++tries) {
      const Name path = Join(made.folder, TemporaryName());
      const int error = LinkTo(fd, path.constData());
      if (!error) {
        made.temporary = path;
        break;
      }
      if (error != EEXIST || tries == 100)
        return error;
    }
  }
  const char* from = made.temporary.constData();
  int error;
  if (!onlyNew) {
    error = Retried([&] { return rename(from, to); }, to, fd);
  } else {
    error = Retried([&] { return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE); }, to, fd);
    if (error == EINVAL || error == ENOSYS) {
      // The file system cannot rename without replacing: a second name, then the first goes.
      error = Retried([&] { return link(from, to); }, to, fd);
      if (!error)
        unlink(from);
      else if (error == EPERM || error == EOPNOTSUPP)
        error = Retried([&] { return rename(from, to); }, to, fd);  // no links there either
    }
  }
  if (error)
    return error;
  made.temporary.clear();
  return 0;
}
}  // namespace

bool HasOwnAttributes(const Name& path) {
  const ssize_t size = listxattr(path.constData(), nullptr, 0);
  if (size <= 0)
    return false;
  QByteArray names(size, '\0');
  const ssize_t got = listxattr(path.constData(), names.data(), size_t(names.size()));
  if (got < 0)
    return true;  // they changed meanwhile: do not risk losing them
  for (const QByteArray& name : names.left(got).split('\0'))
    if (!name.isEmpty() && !name.startsWith("security."))
      return true;
  return false;
}

bool WriteByRename(const Name& target, const QByteArray& bytes, const struct stat* keep, bool onlyNew) {
  NewFile made;
  made.folder = FolderOf(target);
  if (const SystemError error = MakeNewFile(made, keep ? 0600 : 0666)) {
    if (keep && (error == EACCES || error == EPERM))
      return false;  // no new file in that folder, but the file itself may be writable
    Raise(error, true);
  }
  const int fd = made.file.fd;
  if (keep) {
    struct stat st;
    // The owner first: changing it clears the set-id bits that the mode then restores. The
    // system may drop a set-group-id bit silently, so the result is looked at again.
    if (fstat(fd, &st) != 0 ||
        ((st.st_uid != keep->st_uid || st.st_gid != keep->st_gid) && fchown(fd, keep->st_uid, keep->st_gid) != 0) ||
        fchmod(fd, keep->st_mode & 07777) != 0 || fstat(fd, &st) != 0 || st.st_uid != keep->st_uid ||
        st.st_gid != keep->st_gid || (st.st_mode & 07777) != (keep->st_mode & 07777))
      return false;
  }
  if (ExceedsSizeLimit(bytes.size()))
    Raise(EFBIG);
  SystemError error = made.file.WriteAt(0, bytes.constData(), bytes.size());
  if (!error)
    error = made.file.Truncate(bytes.size());
  if (!error)
    error = made.file.Sync();
  if (!error)
    error = Publish(made, target, onlyNew);
  if (error)
    Raise(error);
  made.file.Close();
  if (const SystemError folderError = SyncFolder(made.folder))
    throw EWrittenNotFlushed(ErrorOf(folderError));
  return true;
}

}  // namespace FileParts
}  // namespace Platform
#endif
