/*
 * Hands over to the registered tests and returns their exit status.
 */
#include "test_entries.h"

int main(int argc, char** argv) {
  return TestEntries::instance().run(argc, argv);
}
