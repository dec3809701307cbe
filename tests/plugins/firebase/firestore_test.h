#pragma once

#include <QObject>

// Cloud Firestore against the local backend's emulator paths, signed in as an owner.
class FirestoreTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldAnswerNothingForAMissingDocument();
  void shouldKeepAnotherUsersDocumentOutOfReach();
  void shouldRefuseAnAnswerNestedTooDeepWithoutCrashing();
  void shouldReplaceTheWholeDocumentOnSet();
  void shouldMergeOnlyTheGivenFields();
  void shouldUpdateAnExistingDocumentOnly();
  void shouldRoundTripEveryValueType();
  void shouldStampTheServerTime();
};
