#pragma once

#include <QObject>

// The kit's table: sorting over the screen's rows in the user's language, check boxes and row actions, pill and
// badge cells in either reading direction, the heading's box, and the look at each zoom.
class AppTableTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void shouldSortByTheColumnsKey_data();
  void shouldSortByTheColumnsKey();
  void shouldSortTextsInTheLanguagesOrder_data();
  void shouldSortTextsInTheLanguagesOrder();
  void shouldKeyEachRowOnceForSortsByTheSameColumn();
  void shouldKeyTheNewRowsAfterAReset();
  void shouldSortAgainInANewLanguage();
  void shouldSortALongListAsACollatorOrdersIt_data();
  void shouldSortALongListAsACollatorOrdersIt();
  void shouldKeepTheSelectedRowThroughASort();
  void shouldSortWhenAHeadingIsClicked();
  void shouldToggleACheckBoxThroughTheScreen();
  void shouldReportTheActionClickedWithTheScreensRow();
  void shouldTriggerARowActionFromTheKeyboard_data();
  void shouldTriggerARowActionFromTheKeyboard();
  void shouldStartPillsAndBadgesAtTheReadingStart_data();
  void shouldStartPillsAndBadgesAtTheReadingStart();
  void shouldTintATextCellAndTagItBelowItsText();
  void shouldTickOrClearEveryRowFromTheHeadingBox_data();
  void shouldTickOrClearEveryRowFromTheHeadingBox();
  void shouldSizeRowsHeadingAndColumnsByTheZoom_data();
  void shouldSizeRowsHeadingAndColumnsByTheZoom();
  void shouldShareTheWidthByTheNaturalWidths_data();
  void shouldShareTheWidthByTheNaturalWidths();
  void shouldTintATextCellWithItsRowsColour();
};
