#pragma once

#include <QObject>

// The order form's helpers that need no backend: the power values, where the due-date
// pickers start, and the texts of the customer look-up panel.
class CustomerFormHelpersTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldOfferEveryQuarterPowerFromMinusToPlus24();
  void shouldStartTheDueDatePickersFromTheFieldsText_data();
  void shouldStartTheDueDatePickersFromTheFieldsText();
  void shouldShowEachEarlierOrderWithStandIns_data();
  void shouldShowEachEarlierOrderWithStandIns();
};
