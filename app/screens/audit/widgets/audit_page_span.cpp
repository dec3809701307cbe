/*
 * Clamps a requested page to the rows there are: with 45 rows, 20 to a page, page 9 becomes page
 * 2, holding rows 40 to 44.
 */
#include "screens/audit/widgets/audit_page_span.h"

#include <algorithm>

AuditPageSpan AuditPageSpan::of(int page, int pageSize, int visible) {
  AuditPageSpan span;
  // Rounds up; pageSize must be above 0, as it divides.
  span.pages = visible <= 0 ? 1 : (visible - 1) / pageSize + 1;
  span.shown = std::clamp(page, 0, span.pages - 1);
  span.first = span.shown * pageSize;
  span.count = std::clamp(visible - span.first, 0, pageSize);
  return span;
}
