// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The yardstick for start-up time and idle memory: the smallest Qt Widgets program that
// shows a window, built like the product.

#include <QApplication>
#include <QPushButton>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QPushButton hello(QStringLiteral("Hello world!"));
  hello.resize(200, 60);
  hello.show();
  return app.exec();
}
