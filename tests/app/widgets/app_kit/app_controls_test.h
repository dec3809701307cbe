/*
 * Declares Qt Test slots that cover buttons, the pager, text entries and the search field, one
 * behaviour to a slot.
 */
#pragma once

#include <QObject>

// The kit's buttons, entries, pager and search field as a screen drives them.
class AppControlsTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test pairs slots by name: it calls this one first to fill a table, then runs the slot
  // without "_data" once for each row.
  void shouldDisableAButtonThatIsBusyOrHasNoAction_data();
  void shouldDisableAButtonThatIsBusyOrHasNoAction();
  void shouldRunTheActionOfAnEnabledButton();
  void shouldPaintABusyButtonWithoutItsLabel();

  void shouldShowTheRangeOnlyForAListWithRows_data();
  void shouldShowTheRangeOnlyForAListWithRows();
  void shouldOfferTheStandardPageSizesAndFallBackToTen_data();
  void shouldOfferTheStandardPageSizesAndFallBackToTen();
  void shouldReportAChosenPageSize();
  void shouldEnableOnlyTheDirectionsWithAPage_data();
  void shouldEnableOnlyTheDirectionsWithAPage();

  void shouldOutlineAnEntryByItsState_data();
  void shouldOutlineAnEntryByItsState();
  void shouldFloatTheLabelOnceThereIsTextOrFocus();

  void shouldShowTheClearButtonOnlyWithText();
  void shouldReportEachEditAndOneClear();
};
