#pragma once

#include <span>

#include "ui/icons.h"

// One section of the terms of use: the translation keys of its title and body, and the
// icon drawn beside the title.
struct TermsSection {
  const char* titleKey;
  const char* bodyKey;
  ui::Icon icon;
};

// The fourteen sections of the terms, in the order the page shows them.
class TermsSections {
 public:
  static std::span<const TermsSection> all();
};
