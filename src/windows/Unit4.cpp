// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
#include "windows/Unit4.h"

#include "windows/Unit1.h"
#include "platform/widgets/Drops.h"
#include "platform/widgets/StdCtrls.h"

#include <QEvent>

// Takes an item count from 4 to 13 and hands over to Form1. Clicking a radio button only enables
// Button1; Button1Click then reads the checked button into the shared ItemCount and goes on
// through OpenEntry, which resets and shows Form1. A file dropped here skips that choice and goes
// to Form1's OpenProblem. Both paths first run CreateHiddenWindowsFirst, if set, because they use
// Form1.
TForm4* Form4 = nullptr;
void (*CreateHiddenWindowsFirst)() = nullptr;

TForm4::TForm4(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint) {
  setupUi(this);
  using F = TForm4;
  Platform::Bind(RadioButton4, &QRadioButton::clicked, this, &F::RadioButton4Click);
  Platform::Bind(RadioButton5, &QRadioButton::clicked, this, &F::RadioButton5Click);
  Platform::Bind(RadioButton6, &QRadioButton::clicked, this, &F::RadioButton6Click);
  Platform::Bind(RadioButton7, &QRadioButton::clicked, this, &F::RadioButton7Click);
  Platform::Bind(RadioButton8, &QRadioButton::clicked, this, &F::RadioButton8Click);
  Platform::Bind(RadioButton9, &QRadioButton::clicked, this, &F::RadioButton9Click);
  Platform::Bind(RadioButton10, &QRadioButton::clicked, this, &F::RadioButton10Click);
  Platform::Bind(RadioButton11, &QRadioButton::clicked, this, &F::RadioButton11Click);
  Platform::Bind(RadioButton12, &QRadioButton::clicked, this, &F::RadioButton12Click);
  Platform::Bind(RadioButton13, &QRadioButton::clicked, this, &F::RadioButton13Click);
  Platform::Bind(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
  Platform::BindDrops(this, [](const QString& file) {
    if (CreateHiddenWindowsFirst)
      CreateHiddenWindowsFirst();
    Form1->OpenProblem(file);
  });
}

void TForm4::changeEvent(QEvent* event) {
  if (event->type() == QEvent::LanguageChange)
    retranslateUi(this);
  TForm::changeEvent(event);
}

QRadioButton* TForm4::RadioButton(int itemCount) const {
  QRadioButton* const buttons[] = {RadioButton4,  RadioButton5,  RadioButton6,  RadioButton7,  RadioButton8,
                                   RadioButton9,  RadioButton10, RadioButton11, RadioButton12, RadioButton13};
  // The array follows the counts in order: 4 gives buttons[0], RadioButton4, and 13 gives
  // buttons[9]. Any other count gives null.
  return itemCount >= 4 && itemCount <= 13 ? buttons[itemCount - 4] : nullptr;
}

void TForm4::Button1Click() {
  // The choice is held by the radio buttons until now; with none checked, ItemCount keeps its
  // earlier value.
  for (int n = 4; n <= 13; ++n)
    if (RadioButton(n)->isChecked())
      ItemCount = n;
  OpenEntry();
}

// itemCount must be 4 to 13, as RadioButton's result is dereferenced. setChecked emits no clicked
// signal, so Button1 is enabled here directly.
void TForm4::ShowCount(int itemCount) {
  RadioButton(itemCount)->setChecked(true);
  Button1->setEnabled(true);  // as choosing a count enables Next
  RadioButton(itemCount)->setFocus();
  ItemCount = itemCount;
}

void TForm4::OpenEntry() {
  if (CreateHiddenWindowsFirst)
    CreateHiddenWindowsFirst();
  Form1->Reset();
  Form1->Show();
}
