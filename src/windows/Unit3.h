// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The About window, shown modally from the menus of the entry and results windows.

#include "platform/widgets/Forms.h"
#include "ui_Unit3.h"

class TAboutBox : public Platform::TForm, private Ui::TAboutBox {
  Q_OBJECT
public:
  explicit TAboutBox(QWidget* parent = nullptr);

  using Ui::TAboutBox::Label1;
  using Ui::TAboutBox::Label3;
  using Ui::TAboutBox::OKButton;
  using Ui::TAboutBox::ProgramIcon;
  using Ui::TAboutBox::Version;

protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

private:
  void ShowTexts();
  void OKButtonClick();
  void Label3Click();  // opens the web address; the window stays open
};

extern TAboutBox* AboutBox;
