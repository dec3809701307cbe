#pragma once

#include <QObject>

// The kit's table: sorting over the screen's rows, check boxes and row actions, and the
// look at each zoom.
class AppTableTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldSortByTheColumnsKey_data();
  void shouldSortByTheColumnsKey();
  void shouldKeepTheSelectedRowThroughASort();
  void shouldSortWhenAHeadingIsClicked();
  void shouldToggleACheckBoxThroughTheScreen();
  void shouldReportTheActionClickedWithTheScreensRow();
  void shouldSizeRowsHeadingAndColumnsByTheZoom_data();
  void shouldSizeRowsHeadingAndColumnsByTheZoom();
};
