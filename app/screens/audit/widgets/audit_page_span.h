#pragma once

// The part of an audit table's visible rows that one page shows. The page asked for is
// clamped to the pages there are, so a list that shrank shows its last page.
struct AuditPageSpan {
  int shown = 0;  // the page shown, from 0
  int pages = 1;  // 1 also when no row is visible
  int first = 0;  // the first row shown, among the visible rows
  int count = 0;  // rows on the page

  static AuditPageSpan of(int page, int pageSize, int visible);
};
