#pragma once

#include <QString>
#include <QStringList>

#include "screens/inventory/lenses/form/model/lens_choices.h"

// The lens form's texts and picks as typed, before any is read as a number.
struct LensFormValues {
  QString brand{};
  QString type = LensChoices::kSingleVision;
  // Single entry.
  QString sph{};
  QString cyl{};
  QString axis{};
  QString va{};
  // Bulk range entry.
  QString startSph{};
  QString endSph{};
  QString startCyl{};
  QString endCyl{};
  QString diameter{};
  QString add{};
  QStringList coatings{};
  QString purchase{};
  QString selling{};
  QString quantity = QStringLiteral("1");
  QString supplier{};
  QString supplierContact{};
};
