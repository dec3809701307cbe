#pragma once

#include <QtTest>

#include <map>
#include <string>

// The tests of one area are built into one program; each keeps its own entry point, and
// the program runs the one its first argument names, so that each test runs in a process
// of its own.
class TestEntries {
public:
  using Main = int (*)(int argc, char** argv);

  static TestEntries& instance();

  // Returns true so that a registration can initialise a static.
  bool add(const std::string& name, Main main);
  // Runs the test named by argv[1] with the arguments after it; it sees itself started as
  // a program of that name (its application name, and so its folders, are its own).
  int run(int argc, char** argv) const;

private:
  std::map<std::string, Main> entries_;
};

// Opens the entry point of test `name`, in place of `int main(int argc, char** argv)`.
#define ZZ_TEST_ENTRY(name)                                                              \
  static int name##_main(int argc, char** argv);                                        \
  [[maybe_unused]] static const bool name##_added = TestEntries::instance().add(#name, name##_main); \
  static int name##_main(int argc, char** argv)

// As QTEST_MAIN, QTEST_GUILESS_MAIN and QTEST_APPLESS_MAIN, for test `name`.
#define ZZ_TEST_MAIN_WRAPPER(name, TestObject, ...)                                      \
  ZZ_TEST_ENTRY(name) {                                                                  \
    QTest::Internal::callInitMain<TestObject>();                                          \
    __VA_ARGS__                                                                          \
    TestObject tc;                                                                       \
    QTEST_SET_MAIN_SOURCE_PATH                                                           \
    return QTest::qExec(&tc, argc, argv);                                                \
  }
#define ZZ_TEST_MAIN(name, TestObject) ZZ_TEST_MAIN_WRAPPER(name, TestObject, QTEST_MAIN_SETUP())
#define ZZ_TEST_GUILESS_MAIN(name, TestObject) \
  ZZ_TEST_MAIN_WRAPPER(name, TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define ZZ_TEST_APPLESS_MAIN(name, TestObject) ZZ_TEST_MAIN_WRAPPER(name, TestObject)
