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

QTranslator* qtRussian = nullptr;  // Qt's own texts in Russian

}  // namespace

void SetLanguage(TLanguage language) {
  if (!qtRussian) {
    qtRussian = new QTranslator(qApp);
    for (const QString& dir : {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)})
      if (qtRussian->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                          dir))
        break;
  }
  // Qt's English is its own source text, so English needs only the program's translation. A
  // translator installed twice would be listed twice, so each goes out before it comes in.
  QCoreApplication::removeTranslator(qtRussian);
  SetProgramLanguage(language);
  if (language == TLanguage::Russian)
    QCoreApplication::installTranslator(qtRussian);
}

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
      russian_->setChecked(Language() == TLanguage::Russian);
      english_->setChecked(Language() == TLanguage::English);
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
