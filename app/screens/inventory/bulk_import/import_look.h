#pragma once

#include <QString>

// What tells one list's import wizard and report from another's: the category, the
// height of the report's failure list, and whether the perfect-upload message stands in
// a banner (else under a centred check mark).
struct ImportLook {
  QString category;
  int failureListHeight = 180;
  bool perfectAsBanner = true;

  static ImportLook frames() { return {QStringLiteral("frames"), 180, true}; }
  static ImportLook lenses() { return {QStringLiteral("lens"), 200, false}; }
};
