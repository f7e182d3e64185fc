// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#pragma once
// The item-count chooser: the first window and the main window. Closing it ends the program.

#include "platform/widgets/Forms.h"
#include "ui_Unit4.h"

class TForm4 : public Platform::TForm, private Ui::TForm4 {
  Q_OBJECT
public:
  explicit TForm4(QWidget* parent = nullptr);

  QRadioButton* RadioButton(int itemCount) const;
  // Shows a count as chosen (checked and focused, Next enabled) and takes it as ItemCount.
  void ShowCount(int itemCount);
  // The entry window opened for ItemCount items, as Next opens it.
  void OpenEntry();
  using Ui::TForm4::Button1;

protected:
  void changeEvent(QEvent* event) override;

private:
  // Selecting any count enables Next; the count itself is taken only by Next.
  void RadioButton4Click() { Button1->setEnabled(true); }
  void RadioButton5Click() { Button1->setEnabled(true); }
  void RadioButton6Click() { Button1->setEnabled(true); }
  void RadioButton7Click() { Button1->setEnabled(true); }
  void RadioButton8Click() { Button1->setEnabled(true); }
  void RadioButton9Click() { Button1->setEnabled(true); }
  void RadioButton10Click() { Button1->setEnabled(true); }
  void RadioButton11Click() { Button1->setEnabled(true); }
  void RadioButton12Click() { Button1->setEnabled(true); }
  void RadioButton13Click() { Button1->setEnabled(true); }
  void Button1Click();  // Next
};

extern TForm4* Form4;

// Creates the windows that Next shows, unless they exist. The start-up sets it (it creates
// them after the chooser's first frame), so that the chooser does not depend on the start-up.
extern void (*CreateHiddenWindowsFirst)();
