#pragma once

#include <QObject>

// The order form's suggestion fields without widgets: the recent customers a short text
// finds, and the vendors a text finds.
class OrderFormRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldFindRecentCustomersByAShortText_data();
  void shouldFindRecentCustomersByAShortText();
  void shouldFindVendorsByName_data();
  void shouldFindVendorsByName();
};
