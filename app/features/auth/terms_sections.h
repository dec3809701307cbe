#pragma once

#include <QMap>
#include <QString>
#include <span>

#include "ui/icons.h"

// One section of the terms of use: its title, the icon drawn beside it and its body.
// The texts are the same English in every language; the body names the maker and its
// contacts through placeholders ("{company}", "{email}", ...).
struct TermsSection {
  const char* title;
  ui::Icon icon;
  const char* body;
};

// The fourteen sections of the terms, in the order the page shows them, and the notice
// under them.
class TermsSections {
 public:
  // The edition of the terms, not the running program's version.
  static constexpr const char* kVersion = "1.0.0";
  static constexpr const char* kLastUpdated = "October 31, 2025";
  static constexpr const char* kNoticeTitle = "Developer / Business Owner Protection (Important):";

  static std::span<const TermsSection> all();
  static QString noticeBody();
  // A text with the build's maker and contacts filled in.
  static QString filled(const QString& text);
};
