#pragma once

#include <QObject>

// An order's eye prescription: what is stored under "eye_data", what a stored object
// fills back in, the axis rule, the copy between the eyes, and one prescription per form.
class EyeDataTest : public QObject {
  Q_OBJECT

 private slots:
  void shouldStoreTrimmedTextsUnderTheirKeys_data();
  void shouldStoreTrimmedTextsUnderTheirKeys();
  void shouldReadStoredEntriesBackOverTheDefaults_data();
  void shouldReadStoredEntriesBackOverTheDefaults();
  void shouldLimitTheAxisTo180Degrees_data();
  void shouldLimitTheAxisTo180Degrees();
  void shouldCopyAnEmptyRightAxisToTheLeft();
  void shouldNotShareAPrescriptionBetweenForms();
};
