#pragma once

#include <memory>

#include <QObject>

#include "shop_fixture.h"
#include "user_records.h"

// Where the tax settings come from (the settings store, a user record, the backend),
// what a save keeps and sends, and how each outcome of the send is told apart.
class TaxServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanupTestCase();

  void shouldLoadTheStoredSettingsThenTheBackends_data();
  void shouldLoadTheStoredSettingsThenTheBackends();
  void shouldTakeAndStoreTheSettingsOfARecord_data();
  void shouldTakeAndStoreTheSettingsOfARecord();
  void shouldIgnoreARecordThatIsNotAnObject_data();
  void shouldIgnoreARecordThatIsNotAnObject();
  void shouldReadTheRecordOfTheNamedOrStoredShop_data();
  void shouldReadTheRecordOfTheNamedOrStoredShop();
  void shouldKeepTheSettingsWhenTheRecordCannotBeRead_data();
  void shouldKeepTheSettingsWhenTheRecordCannotBeRead();
  void shouldCleanUpWhatItSaves_data();
  void shouldCleanUpWhatItSaves();
  void shouldMergeBothSpellingsIntoTheRecord();
  void shouldTellWhetherTheBackendTookTheSettings_data();
  void shouldTellWhetherTheBackendTookTheSettings();
  void shouldFailAndSendNothingWhenTheSettingsFileCannotBeWritten();

 private:
  std::unique_ptr<ShopFixture> fixture_;
  std::unique_ptr<UserRecords> records_;
};
