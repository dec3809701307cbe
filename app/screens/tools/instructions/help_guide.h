#pragma once

#include <vector>

#include "screens/tools/instructions/help_topic.h"

// The user guide's fixed list of topics. Every text is a translation key, so the
// guide's wording lives in the translation files with the rest of the application's.
class HelpGuide {
 public:
  // In the order the guide lists them.
  static std::vector<HelpTopic> topics();
};
