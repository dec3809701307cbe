#pragma once

#include <QObject>

// The kit's dialog frame: its parts by what it is given, and how it closes.
class AppDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldShowOnlyThePartsItIsGiven_data();
  void shouldShowOnlyThePartsItIsGiven();
  void shouldOpenWithoutWaitingAndGoAwayOnceClosed();
  void shouldStayOpenWhileNotClosable();
  void shouldRunOnlyTheCallersCloseAction();
  void shouldScrollABodyTallerThanTheScreen();
};
