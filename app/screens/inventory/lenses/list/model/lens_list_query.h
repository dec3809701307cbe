#pragma once

#include <optional>

#include <QString>

#include <nlohmann/json.hpp>

// The query of one page of the lens list. Every key is sent, as text, even when empty,
// so the backend never falls back to a default of its own.
struct LensListQuery {
  static constexpr const char* kAllTypes = "All Types";
  static constexpr const char* kAllBrands = "All Brands";

  QString userId{};
  int pageIndex = 0;  // from 0; the backend counts pages from 1
  int pageSize = 10;
  QString search{};
  QString brand = QString::fromLatin1(kAllBrands);
  QString type = QString::fromLatin1(kAllTypes);
  std::optional<int> sortColumn{};
  bool ascending = true;

  // The rows a page shows, each within 1..total (both 0 for an empty list), and whether
  // there is a page before and after it.
  struct PagerRange {
    qint64 from = 0;
    qint64 to = 0;
    bool previous = false;
    bool next = false;

    bool operator==(const PagerRange&) const = default;
  };
  static PagerRange pagerRange(int pageIndex, int pageSize, qint64 total);

  // The backend's sort key of a table sort column (0 to 7): newest first without one, and
  // for a column the table does not have.
  static QString sortByFor(std::optional<int> column);

  nlohmann::ordered_json params() const;
};
