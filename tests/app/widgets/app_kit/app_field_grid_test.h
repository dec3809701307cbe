#pragma once

#include <QObject>

// How the form grid puts fields into rows, and where the fields then stand.
class AppFieldGridTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldFillRowsByTheWidthsColumns_data();
  void shouldFillRowsByTheWidthsColumns();
  void shouldPlaceFieldsTopAlignedAtTheirOwnHeight();
  void shouldStepDownAtTheZoomsNaturalWidth();
};
