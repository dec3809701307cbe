#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "calc_category.h"

// One calculator of the hub: its id, category and the translation keys derived from the id.
struct CalcInfo {
  QString id;
  CalcCategory category = CalcCategory::prescription;
  QString titleKey;
  QString descKey;
};

// The nineteen calculators in the rail's order, each category's entries together; built
// once on first use.
const std::vector<CalcInfo>& kCalculators();

// The hub's search rule: an entry passes when its translated title, description or
// category label, or its id, contains the trimmed query, case apart. An empty query keeps
// all; the registry's order stays.
using Translate = std::function<QString(const QString& key)>;
std::vector<CalcInfo> filterCalculators(const QString& query, const Translate& translate);

// The entry with that id, if the registry has one.
std::optional<CalcInfo> findCalculator(const QString& id);
// The calculator the hub opens with: the requested one when it exists, else the first.
QString initialCalculator(const std::optional<QString>& requestedId);
// How many categories the registry's entries fall into.
int categoryCount();
