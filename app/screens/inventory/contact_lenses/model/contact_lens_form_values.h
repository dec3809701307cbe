#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QStringList>

// What the contact-lens form holds while it is edited: the typed texts as they stand,
// the chosen values (none until chosen), the coatings in the order chosen and the expiry.
struct ContactLensFormValues {
  QString brand{};
  QString color{};
  QString material{};
  QString sph{};
  QString cyl{};
  QString axis{};
  QString baseCurve{};
  QString diameter{};
  QString addPower{};
  QString waterContent{};
  QString oxygenPermeability{};
  QString visualAcuity{};
  QString quantity{};
  QString price{};
  QString purchasePrice{};
  QString storageLocation{};
  QString supplier{};
  QString supplierContact{};
  QString internalNotes{};
  std::optional<QString> lensType{};
  std::optional<QString> eyeSide{};
  std::optional<QString> brandSegment{};
  // Carried from an edited record; the form has no control for it.
  std::optional<QString> lensDesign{};
  QStringList coatings{};
  std::optional<QDate> expiry{};
};
