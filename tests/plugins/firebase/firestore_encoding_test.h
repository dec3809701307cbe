#pragma once

#include <QObject>

// The typed values and the commit writes, checked without a server.
class FirestoreEncodingTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldEncodeEachTypeAsFirestoreDoes_data();
  void shouldEncodeEachTypeAsFirestoreDoes();
  void shouldLeaveServerTimestampsToTransforms();
  void shouldMaskLeafFieldsWhenMerging();
  void shouldMaskTopLevelFieldsAndRequireTheDocumentWhenUpdating();
  void shouldQuoteFieldNamesThatAreNotPlain();
};
