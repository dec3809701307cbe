/*
 * Declares the sign-up screen's tests, run by QtTest as private slots, with each _data() slot
 * supplying the rows of its namesake. They work on one fixture handed in from outside, which
 * init() resets before each row.
 */
#pragma once

#include <QObject>

class ShopFixture;

class SignUpScreenTest : public QObject {
  Q_OBJECT

 public:
  explicit SignUpScreenTest(ShopFixture& fixture) : fixture_(fixture) {}

 private slots:
  void init();
  void shouldCreateTheOwnerAndHandOverToTheSessionGate_data();
  void shouldCreateTheOwnerAndHandOverToTheSessionGate();
  void shouldFinishTheSignUpAfterTheScreenIsGone();
  void shouldCreateNothingUntilTheTermsAreAccepted();
  void shouldShowTheProvidersMessageForATakenAddress();
  void shouldShowTheProvidersRefusalOfABlankPassword();
  void shouldShowWhatWentWrongWhenTheProfileIsNotWritten();
  void shouldScrollANarrowCardInAShortWindow();
  void shouldKeepTheLanguageSelectorTopRight_data();
  void shouldKeepTheLanguageSelectorTopRight();
  void shouldToggleEachPasswordOnItsOwn();
  void shouldComeBackFromTheTermsWithEverythingAsItWas();
  void shouldReplaceEverythingBySignIn();
  void shouldKeepTheValuesWhenTheLanguageChanges();
  void shouldShowEachMessageUnderItsField_data();
  void shouldShowEachMessageUnderItsField();
  void shouldReadTheContactNumberLeftToRight_data();
  void shouldReadTheContactNumberLeftToRight();

 private:
  /* Borrowed, not owned: the fixture must outlive this object. A reference member is also why the
     forward declaration above is enough here. */
  ShopFixture& fixture_;
};
