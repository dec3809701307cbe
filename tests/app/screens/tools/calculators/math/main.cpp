#include <QCoreApplication>

#include "zoduza_math_tests.h"

int main(int argc, char** argv) {
  const QCoreApplication app(argc, argv);
  return runZoduzaMathReferenceTest(argc, argv) + runZoduzaMathEdgeTest(argc, argv);
}
