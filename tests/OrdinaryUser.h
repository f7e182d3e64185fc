// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// Cases that need a user without privileges. The suites often run as root, whom file
// permissions do not bind; such a case then runs its own row again in a child process that
// has dropped to the user "nobody", and passes when that run passes.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <grp.h>
#include <memory>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

// Set in the child: the folder its parent prepared for the row.
constexpr char PreparedFolderVariable[] = "SELVARIN_PREPARED_FOLDER";

inline bool Privileged() { return geteuid() == 0; }

class OrdinaryUser {
public:
  OrdinaryUser() {
    if (const passwd* pw = getpwnam("nobody")) {
      uid = pw->pw_uid;
      gid = pw->pw_gid;
    }
  }

  uid_t uid = 65534;
  gid_t gid = 65534;

  // A folder in the child's area, made if missing.
  QString Folder(const QString& name) {
    MakeArea();
    const QString path = area->filePath(name);
    QDir().mkpath(path);
    return path;
  }
  // Hands a file or folder over to the ordinary user.
  void Own(const QString& path, mode_t mode) const {
    QVERIFY2(lchown(QFile::encodeName(path).constData(), uid, gid) == 0, qPrintable(path));
    QVERIFY2(chmod(QFile::encodeName(path).constData(), mode) == 0, qPrintable(path));
  }

  // Runs the current row of the current test function again, as the ordinary user; it fails
  // the current test unless that run passes. Needs root, as only root can drop to another user.
  void RunCurrentRow(const QString& prepared = {}) {
    if (!Privileged())
      QSKIP("only root can start a child as another user; this process is an ordinary user already");
    MakeArea();
    if (!reason.isEmpty())
      QSKIP(qPrintable(reason));
    QString name = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
      name += u':' + QString::fromUtf8(QTest::currentDataTag());
    const QByteArray programName = QFile::encodeName(program), testName = name.toUtf8();
    std::vector<QByteArray> env;
    for (char** e = environ; *e; ++e) {
      const QByteArray entry(*e);
      const QByteArray key = entry.left(entry.indexOf('='));
      if (key != "HOME" && !key.startsWith("XDG_") && key != "TMPDIR" && key != PreparedFolderVariable)
        env.push_back(entry);
    }
    env.push_back("HOME=" + QFile::encodeName(area->filePath(QStringLiteral("home"))));
    env.push_back("XDG_CONFIG_HOME=" + QFile::encodeName(area->filePath(QStringLiteral("home/config"))));
    env.push_back("XDG_RUNTIME_DIR=" + QFile::encodeName(area->filePath(QStringLiteral("home/runtime"))));
    env.push_back("TMPDIR=" + QFile::encodeName(area->filePath(QStringLiteral("tmp"))));
    if (!prepared.isEmpty())
      env.push_back(QByteArray(PreparedFolderVariable) + '=' + QFile::encodeName(prepared));
    std::vector<char*> envp, argv{const_cast<char*>(programName.constData()), const_cast<char*>(testName.constData()),
                                  nullptr};
    for (QByteArray& entry : env)
      envp.push_back(entry.data());
    envp.push_back(nullptr);
    const QByteArray home = QFile::encodeName(area->filePath(QStringLiteral("home")));
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
      // Only calls that are safe between fork and exec.
      if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || setuid(0) == 0 ||
          chdir(home.constData()) != 0)
        _exit(125);
      execve(argv[0], argv.data(), envp.data());
      _exit(126);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFEXITED(status), "the child run as the ordinary user did not end normally");
    QVERIFY2(WEXITSTATUS(status) != 125, "the child could not drop to the ordinary user");
    QVERIFY2(WEXITSTATUS(status) != 126, "the child could not start the test program");
    QVERIFY2(WEXITSTATUS(status) == 0, qPrintable(QStringLiteral("%1 failed as the ordinary user").arg(name)));
  }

private:
  void MakeArea() {
    if (area)
      return;
    // The child reaches nothing of the parent's private folders: it gets a folder of its own
    // (home, runtime, temporary files) and a copy of the test program.
    const QString base = QDir::tempPath();
    for (QFileInfo up(base); !up.isRoot(); up = QFileInfo(up.absolutePath()))
      if (!(up.permissions() & QFileDevice::ExeOther))
        reason = QStringLiteral("the temporary folder %1 is closed to other users").arg(base);
    area = std::make_unique<QTemporaryDir>(base + QStringLiteral("/ordinary-user-XXXXXX"));
    if (!area->isValid())
      reason = QStringLiteral("no folder can be made in %1").arg(base);
    if (!reason.isEmpty())
      return;
    QFile::setPermissions(area->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ExeGroup | QFileDevice::ExeOther);
    for (const char* sub : {"home", "home/config", "home/runtime", "tmp"})
      Own(Folder(QString::fromLatin1(sub)), 0700);
    program = area->filePath(QStringLiteral("program"));
    if (!QFile::copy(QCoreApplication::applicationFilePath(), program))
      reason = QStringLiteral("the test program cannot be copied to %1").arg(program);
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOther | QFileDevice::ReadOther);
  }

  std::unique_ptr<QTemporaryDir> area;
  QString program, reason;
};
