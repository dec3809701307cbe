#pragma once

#include <QObject>

// The label dialog's rules without the dialog: the preset it selects, how its fields
// read, what it refuses, the settings it keeps, the price text and
// the measures of a label.
class LabelRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldSelectThePresetWithinHalfAMillimetre_data();
  void shouldSelectThePresetWithinHalfAMillimetre();
  void shouldReadTheSizeTheActionsUse_data();
  void shouldReadTheSizeTheActionsUse();
  void shouldReadTheLabelsCount_data();
  void shouldReadTheLabelsCount();
  void shouldRefuseSizesAndCountsWithAMessageForTheirField_data();
  void shouldRefuseSizesAndCountsWithAMessageForTheirField();
  void shouldStartFromTheSavedSettingsOrTheirDefaults();
  void shouldSaveTheSwitchesWithoutTheSize();
  void shouldWriteThePriceAsLabelsShowIt_data();
  void shouldWriteThePriceAsLabelsShowIt();
  void shouldMeasureTheLabel_data();
  void shouldMeasureTheLabel();
  void shouldPreviewABlankCodeAsEmpty_data();
  void shouldPreviewABlankCodeAsEmpty();
};
