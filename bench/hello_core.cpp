// SPDX-FileCopyrightText: The Selvarin developers
// SPDX-License-Identifier: MIT
// The yardstick for the command line: the smallest Qt Core program that makes its application
// object, writes a line and ends, built like the product.

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::puts("Hello world!");
  return 0;
}
