#pragma once

#include <vector>

#include <QString>

#include "ui/icons.h"

// One numbered step of a help topic, by the translation keys of its texts.
struct HelpStep {
  QString titleKey;
  QString descKey;
};

// One topic of the user guide: the translation keys of its title and description, its
// icon and its steps in the order they are read.
struct HelpTopic {
  QString titleKey;
  ui::Icon icon;
  QString descKey;
  std::vector<HelpStep> steps;
};
