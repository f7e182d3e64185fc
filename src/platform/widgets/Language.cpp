// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "platform/widgets/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

namespace Platform {

namespace {

TLanguage current = TLanguage::Russian;
QTranslator* program = nullptr;  // the program's English
QTranslator* qtRussian = nullptr;  // Qt's own texts in Russian

bool IsCLocale(const QString& name) {
  return name == u"C" || name.startsWith(QStringLiteral("C.")) || name == u"POSIX";
}

}  // namespace

TLanguage LanguageOf(const QStringList& uiLanguages) {
  for (const QString& entry : uiLanguages) {
    const QString language = entry.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
    if (language == u"ru")
      return TLanguage::Russian;
    if (language == u"en")
      return TLanguage::English;
  }
  return TLanguage::Russian;
}

TLanguage SystemLanguage() {
  // The locale that names the messages' language, as the C library picks it.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const QString name = qEnvironmentVariable(variable);
    if (!name.isEmpty()) {
      if (IsCLocale(name))
        return TLanguage::Russian;
      break;
    }
  }
  return LanguageOf(QLocale::system().uiLanguages());
}

bool ParseLanguage(const QString& name, TLanguage& language) {
  if (name == u"ru")
    language = TLanguage::Russian;
  else if (name == u"en")
    language = TLanguage::English;
  else
    return false;
  return true;
}

void SetLanguage(TLanguage language) {
  if (!program) {
    program = new QTranslator(qApp);
    // Built into the program by the build; a build without it would show Russian only.
    if (!program->load(QStringLiteral(":/i18n/selvarin_en.qm")))
      qWarning("The English translation is missing from the program");
    qtRussian = new QTranslator(qApp);
    for (const QString& dir : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
      if (qtRussian->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          dir))
        break;
  }
  current = language;
  QCoreApplication::removeTranslator(program);
  QCoreApplication::removeTranslator(qtRussian);
  // Qt's English is its own source text, so English needs only the program's translation.
  QCoreApplication::installTranslator(language == TLanguage::English ? program : qtRussian);
}

TLanguage Language() { return current; }

void BindLanguageActions(QWidget* window, QAction* russian, QAction* english) {
  auto* group = new QActionGroup(window);
  group->addAction(russian);
  group->addAction(english);
  // The check marks follow the language from LanguageChange, which every window is sent.
  class TChecks : public QObject {
  public:
    TChecks(QWidget* window, QAction* russian, QAction* english) : QObject(window), russian_(russian), english_(english) {
      Show();
    }
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::LanguageChange)
        Show();
      return false;
    }
    void Show() {
      russian_->setChecked(current == TLanguage::Russian);
      english_->setChecked(current == TLanguage::English);
    }

  private:
    QAction* russian_;
    QAction* english_;
  };
  window->installEventFilter(new TChecks(window, russian, english));
  QObject::connect(russian, &QAction::triggered, window, [] { SetLanguage(TLanguage::Russian); });
  QObject::connect(english, &QAction::triggered, window, [] { SetLanguage(TLanguage::English); });
}

}  // namespace Platform
