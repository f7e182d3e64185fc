// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// libFuzzer target: the save routine under injected failures. Each input sets up a folder
// (a new name, an earlier file, a missing folder, a folder, a named pipe, a read-only file,
// a read-only folder, a link, a dangling link, a file with a second name), picks a name and
// contents and perhaps a file-size limit, and saves. Whenever the routine reports a failure
// the earlier entry of that name must be exactly as it was; whenever it reports success the
// name must read back the new bytes. Nothing else in the folder may change either way.
// Run as root, the save itself runs with the effective user nobody, so that permissions hold.

#include "platform/files/Files.h"
#include "platform/system/SysUtils.h"

#include <QFile>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
constexpr gid_t NoGroup = 65534;
std::string base;
bool asNobody = false;
unsigned long counter = 0;

[[noreturn]] void Fail(const std::string& why) {
  fprintf(stderr, "save: %s\n", why.c_str());
  abort();
}

enum Kind { NewName, Earlier, MissingFolder, Folder, Fifo, ReadOnlyFile, ReadOnlyFolder, Link, DanglingLink,
            SecondName, Kinds };
const char* const KindNames[] = {"a new name",     "an earlier file", "a missing folder", "a folder",
                                 "a named pipe",   "a read-only file", "a read-only folder", "a link",
                                 "a dangling link", "a file with a second name"};

// What is at a path, without following a link: its type, and the content of a file or the
// target of a link.
struct Entry {
  char type = '-';  // '-' none, 'f' file, 'd' folder, 'p' pipe, 'l' link, '?' other
  std::string content;
  bool operator==(const Entry& o) const { return type == o.type && content == o.content; }
};

std::string ReadAll(const std::string& path) {
  std::string s;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    Fail("cannot read back " + path);
  char buf[65536];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0)
    s.append(buf, size_t(n));
  close(fd);
  return s;
}

Entry Look(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0)
    return {};
  if (S_ISREG(st.st_mode))
    return {'f', ReadAll(path)};
  if (S_ISDIR(st.st_mode))
    return {'d', {}};
  if (S_ISFIFO(st.st_mode))
    return {'p', {}};
  if (S_ISLNK(st.st_mode)) {
    char target[4096];
    const ssize_t n = readlink(path.c_str(), target, sizeof target);
    return {'l', std::string(target, n > 0 ? size_t(n) : 0)};
  }
  return {'?', {}};
}

// Every entry below a folder, by relative path.
void Snapshot(const std::string& folder, const std::string& prefix, std::map<std::string, Entry>& out) {
  DIR* d = opendir(folder.c_str());
  if (!d)
    return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..")
      continue;
    const Entry entry = Look(folder + "/" + name);
    out[prefix + name] = entry;
    if (entry.type == 'd')
      Snapshot(folder + "/" + name, prefix + name + "/", out);
  }
  closedir(d);
}

void WriteFile(const std::string& path, const std::string& content, mode_t mode) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
  if (fd < 0 || write(fd, content.data(), content.size()) != ssize_t(content.size()) || close(fd) != 0)
    Fail("cannot set up " + path);
  if (chmod(path.c_str(), mode) != 0)
    Fail("cannot set the mode of " + path);
}

// Entries made for the scenario belong to the user the save runs as.
void Own(const std::string& path) {
  if (asNobody && lchown(path.c_str(), Nobody, NoGroup) != 0)
    Fail("cannot hand over " + path);
}

// A name from the input: no slash, no NUL, not "." or "..", sometimes longer than a
// folder entry may be, sometimes bytes that are no UTF-8 (the save is given the name as the
// dialog would give it, decoded).
std::string Name(FuzzedDataProvider& in) {
  std::string raw = in.ConsumeRandomLengthString(40);
  const bool bytes = in.ConsumeIntegralInRange(0, 7) == 7;
  std::string name;
  for (char c : bytes ? QByteArray::fromStdString(raw) : QString::fromUtf8(raw.data(), qsizetype(raw.size())).toUtf8())
    if (c != '/' && c != '\0')
      name += c;
  if (in.ConsumeIntegralInRange(0, 30) == 30)
    name = std::string(300, 'n');
  if (name.empty() || name == "." || name == "..")
    name = "r.txt";
  for (const char* taken : {"sibling", "second", "target", "nowhere", "missing"})
    if (name == taken)
      name += ".txt";  // the case's own entries keep their names
  return name;
}

struct SaveResult {
  bool ok = false;
  QString error;
};

SaveResult Save(const QString& path, const QByteArray& bytes, long long limit) {
  SaveResult r;
  // A write beyond the limit fails with EFBIG instead of ending the process; the fuzzer's
  // own handler for the signal comes back afterwards.
  struct sigaction ignore = {}, previous;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit old;
  getrlimit(RLIMIT_FSIZE, &old);
  if (limit >= 0) {
    rlimit lim = old;
    lim.rlim_cur = rlim_t(limit);
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  // Real and effective ids both, as for a user who logged in (the checks of access() use the
  // real ones); the saved ids stay root's so that the case can end as root.
  if (asNobody && (setresgid(NoGroup, NoGroup, 0) != 0 || setresuid(Nobody, Nobody, 0) != 0))
    Fail("cannot become nobody");
  try {
    Platform::WriteFileAtomically(path, bytes);
    r.ok = true;
  } catch (const Platform::EInOutError& e) {
    r.error = e.Message;
  }
  if (asNobody && (setresuid(0, 0, 0) != 0 || setresgid(0, 0, 0) != 0))
    Fail("cannot become root again");
  setrlimit(RLIMIT_FSIZE, &old);
  sigaction(SIGXFSZ, &previous, nullptr);
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = getenv("TMPDIR");
  std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/selvarin-save-XXXXXX";
  if (!mkdtemp(templ.data()))
    Fail("no scratch folder");
  base = templ;
  // As root, the saves run as nobody, who may enter the scratch folder but owns only what
  // each case makes for it.
  asNobody = geteuid() == 0;
  if (asNobody && (setresuid(Nobody, Nobody, 0) != 0 || setresuid(0, 0, 0) != 0)) {
    fprintf(stderr, "save: the user ids cannot be changed here; the saves run as root, so a read-only file "
                    "does not refuse them\n");
    asNobody = false;
  }
  if (asNobody && chmod(base.c_str(), 0711) != 0)
    Fail("cannot open the scratch folder to nobody");
  atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(base, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const Kind kind = Kind(in.ConsumeIntegralInRange(0, Kinds - 1));
  const std::string name = Name(in);
  const std::string earlier = in.ConsumeRandomLengthString(4096);
  const int limitKind = in.ConsumeIntegralInRange(0, 4);
  const bool emptyPath = in.ConsumeIntegralInRange(0, 40) == 40;  // an exhausted input gives 0
  const std::string text = in.ConsumeRemainingBytesAsString();
  const long long limit = limitKind == 1   ? 0
                          : limitKind == 2 ? (long long)(text.size() / 2)
                          : limitKind == 3 ? (long long)text.size()
                                           : -1;

  // The case's folder: a sibling file that must never change, and the entry of the name.
  const std::string folder = base + "/" + std::to_string(counter++);
  if (mkdir(folder.c_str(), 0755) != 0)
    Fail("cannot make " + folder);
  Own(folder);
  WriteFile(folder + "/sibling", "keep", 0644);
  Own(folder + "/sibling");
  std::string path = folder + "/" + name;
  if (name.size() > 255 && kind != NewName && kind != MissingFolder)
    path = folder + "/r.txt";  // an entry of that name cannot be made
  switch (kind) {
  case NewName:
    break;
  case MissingFolder:
    path = folder + "/missing/" + name;
    break;
  case Earlier:
  case ReadOnlyFolder:
  case SecondName:
    WriteFile(path, earlier, 0644);
    Own(path);
    if (kind == SecondName) {
      if (link(path.c_str(), (folder + "/second").c_str()) != 0)
        Fail("cannot make a second name");
    }
    break;
  case ReadOnlyFile:
    WriteFile(path, earlier, 0444);
    Own(path);
    break;
  case Folder:
    if (mkdir(path.c_str(), 0755) != 0)
      Fail("cannot make the folder " + path);
    WriteFile(path + "/inside", earlier, 0644);
    Own(path);
    Own(path + "/inside");
    break;
  case Fifo:
    if (mkfifo(path.c_str(), 0644) != 0)
      Fail("cannot make the pipe " + path);
    Own(path);
    break;
  case Link:
    WriteFile(folder + "/target", earlier, 0644);
    Own(folder + "/target");
    if (symlink("target", path.c_str()) != 0)
      Fail("cannot make the link " + path);
    Own(path);
    break;
  case DanglingLink:
    if (symlink("nowhere", path.c_str()) != 0)
      Fail("cannot make the link " + path);
    Own(path);
    break;
  default:
    break;
  }
  if (kind == ReadOnlyFolder && chmod(folder.c_str(), 0555) != 0)
    Fail("cannot make the folder read-only");

  std::map<std::string, Entry> before;
  Snapshot(folder, "", before);
  const QString qpath = emptyPath ? QString() : QFile::decodeName(QByteArray::fromStdString(path));
  const QByteArray bytes = QByteArray::fromStdString(text);
  const SaveResult result = Save(qpath, bytes, limit);
  chmod(folder.c_str(), 0755);
  std::map<std::string, Entry> after;
  Snapshot(folder, "", after);

  const std::string what = std::string(KindNames[kind]) + ", name '" + name + "', " + std::to_string(text.size()) +
                           " bytes, limit " + std::to_string(limit) + (emptyPath ? ", empty path" : "");
  // The name as the save spells it again; it differs where the entry's bytes are no text.
  const std::string spelt = QFile::encodeName(qpath).toStdString();
  const bool noText = !emptyPath && spelt != path;
  if (noText)
    path = spelt;
  const std::string rel = path.substr(folder.size() + 1);
  if (result.ok) {
    if (emptyPath)
      Fail("an empty name was saved: " + what);
    if (noText && kind != NewName && kind != MissingFolder)
      Fail("success reported, but the chosen name is no text and names another entry than the earlier one: " + what);
    // The name reads back the new bytes; everything else is as it was, a new file of that
    // name aside.
    if (Look(path).type == 'l' || Look(path).type == 'f') {
      if (ReadAll(path) != text)
        Fail("success reported, but the name does not read back the new bytes: " + what);
    } else {
      Fail("success reported, but the name is no file: " + what);
    }
    if (limit >= 0 && (long long)text.size() > limit)
      Fail("success reported for more bytes than the size limit lets be written: " + what);
    for (const auto& [entry, e] : before) {
      if (entry == rel || (kind == Link && entry == "target") || (kind == SecondName && entry == "second"))
        continue;
      const auto a = after.find(entry);
      if (a == after.end() || !(a->second == e))
        Fail("success reported, but " + entry + " changed: " + what);
    }
    for (const auto& [entry, e] : after)
      if (!before.count(entry) && entry != rel && !(kind == DanglingLink && entry == "nowhere"))
        Fail("success reported, and " + entry + " was left beside it: " + what);
    // The second name holds the old content (the name was given a new file) or the new one
    // (the file was written in place), never anything else.
    if (kind == SecondName && after["second"].content != earlier && after["second"].content != text)
      Fail("success reported, but the second name of the file holds neither content: " + what);
  } else {
    if (result.error.isEmpty())
      Fail("a failure without a message: " + what);
    // Nothing changed at all: the earlier entry, its content, and no file left beside it.
    if (after != before) {
      std::string diff;
      for (const auto& [entry, e] : before)
        if (!after.count(entry) || !(after[entry] == e))
          diff += " " + entry + " changed or went;";
      for (const auto& [entry, e] : after)
        if (!before.count(entry))
          diff += " " + entry + " was left;";
      Fail("failure reported (" + result.error.toStdString() + "), but" + diff + " " + what);
    }
  }
  // Clean up as root, so that the next case starts from nothing.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
