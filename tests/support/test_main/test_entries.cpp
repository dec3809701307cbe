#include "test_entries.h"

#include "private_user_folders.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

TestEntries& TestEntries::instance() {
  static TestEntries entries;
  return entries;
}

bool TestEntries::add(const std::string& name, Main main) {
  if (!entries_.emplace(name, main).second) {
    std::fprintf(stderr, "two tests are named %s\n", name.c_str());
    std::abort();
  }
  return true;
}

int TestEntries::run(int argc, char** argv) const {
  const auto entry = argc >= 2 ? entries_.find(argv[1]) : entries_.end();
  if (entry == entries_.end()) {
    std::fprintf(stderr, "usage: %s <test> [test arguments]; the tests:\n", argv[0]);
    for (const auto& [name, main] : entries_) {
      std::fprintf(stderr, "  %s\n", name.c_str());
    }
    return 2;
  }
  // Qt names the application after argv[0]; the test's folders and settings follow it.
  std::string self = (std::filesystem::path(argv[0]).parent_path() / entry->first).string();
  std::vector<char*> arguments{self.data()};
  arguments.insert(arguments.end(), argv + 2, argv + argc);
  arguments.push_back(nullptr);
  // The folders would otherwise be the user's own, named after the test: the same test run
  // at once from another build would share its settings and local database.
  const PrivateUserFolders userFolders;
  return entry->second(argc - 1, arguments.data());
}
