#pragma once

#include <QObject>

// The shop identity printed on documents, from whichever of its stored names is present.
class ShopServiceTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldCleanTheStoredIdentity_data();
  void shouldCleanTheStoredIdentity();
};
