#pragma once

#include <QObject>

// Which member each reader of the user record takes when writers used different names,
// null members and "null" texts, and the lenient flags and numbers.
class UserRecordTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldReadTheShopIdentityUnderEitherName_data();
  void shouldReadTheShopIdentityUnderEitherName();
  void shouldFindTheLinkedShopPastNullTexts_data();
  void shouldFindTheLinkedShopPastNullTexts();
  void shouldReadPermissionsFromAnObjectOrItsText_data();
  void shouldReadPermissionsFromAnObjectOrItsText();
  void shouldReadFlagsLeniently_data();
  void shouldReadFlagsLeniently();
  void shouldReadThePercentageAsANumberOrZero_data();
  void shouldReadThePercentageAsANumberOrZero();
  void shouldReadTaxTextsWithTheirDefaults_data();
  void shouldReadTaxTextsWithTheirDefaults();
  void shouldTakeOnlyATextAsTheCurrency_data();
  void shouldTakeOnlyATextAsTheCurrency();
};
