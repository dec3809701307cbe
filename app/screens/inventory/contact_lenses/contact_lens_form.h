/*
 * Declares the widget that edits one lens and the state its steps share. The mode, id and optional
 * record are fixed at construction; after that the owner waits for finished, as the form does not
 * close itself. values_ holds the starting values and later picks, the line edits and notes_ hold
 * typed text, and values() joins them for a save.
 */
#pragma once

#include <map>
#include <optional>

#include <QWidget>

#include "screens/inventory/contact_lenses/model/contact_lens_form_mode.h"
#include "screens/inventory/contact_lenses/model/contact_lens_form_rules.h"
#include "screens/inventory/frames/frame_services.h"
#include "screens/inventory/models/contact_lens_item.h"
#include "ui/icons.h"

class DecoratedField;
class KitButton;
class QBoxLayout;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QToolButton;
struct WriteOutcome;

// The full-page form on which a contact lens is added or edited: five sections, checks
// on save, and the save through the outbox. It tells its page when it is done.
class ContactLensForm final : public QWidget {
  Q_OBJECT

 public:
  // Compared with the width of the form itself, not of the window; exactly this width already
  // gives two columns.
  static constexpr int kTwoColumnsWidth = 1320;

  ContactLensForm(FrameServices services, ContactLensFormMode mode, QString id,
                  std::optional<ContactLensItemCL> record, QWidget* parent = nullptr);

  ContactLensFormMode mode() const { return mode_; }
  bool isTwoColumns() const { return twoColumns_; }
  // Finds a field by the name buildSections gave it, as choice() does for the boxes; an unknown
  // name gives null.
  QLineEdit* line(const QString& name) const;
  QComboBox* choice(const QString& name) const;
  QToolButton* coatingsButton() const { return coatingsButton_; }
  QToolButton* expiryButton() const { return expiryButton_; }
  KitButton* saveButton() const { return save_; }
  // The entries as they stand.
  ContactLensFormValues values() const;
  void setCoatings(const QStringList& coatings);
  void setExpiry(const QDate& day);

  void _handleSubmit();
  void _showCoatingDialog();
  void _pickExpiryDate();

 signals:
  // True after a save (sent or kept); false when the user left.
  void finished(bool saved);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLineEdit* addLine(const QString& name, const QString& text);
  QComboBox* addChoice(const QString& name, const QStringList& options, bool translated,
                       const std::optional<QString>& value);
  DecoratedField* decorated(QWidget* editor, const char* labelKey, ui::Icon icon, bool required,
                            const QString& helper = QString(), const QString& prefix = QString());
  QWidget* buildBottomBar();
  void buildSections();
  void placeSections(bool twoColumns);
  void prefill();
  void refreshDependent();
  void showErrors(const QMap<ContactLensFormRules::Field, QString>& errors);
  void setBusy(bool busy);
  void tellSaveOutcome(const WriteOutcome& outcome, bool isEdit);

  FrameServices services_;
  ContactLensFormMode mode_;
  QString id_;
  // Must stay declared before values_, which the constructor computes from this member.
  std::optional<ContactLensItemCL> record_;
  ContactLensFormValues values_;
  // True from a checked submit until its outcome is told; a submit meanwhile is ignored.
  bool busy_ = false;
  bool twoColumns_ = false;
  std::map<QString, QLineEdit*> lines_;
  std::map<QString, QComboBox*> choices_;
  // showErrors walks this map, so a field that gains a rule needs an entry here for its message to
  // appear.
  std::map<ContactLensFormRules::Field, DecoratedField*> checked_;
  QPlainTextEdit* notes_ = nullptr;
  QToolButton* coatingsButton_ = nullptr;
  QWidget* coatingPills_ = nullptr;
  QToolButton* expiryButton_ = nullptr;
  DecoratedField* cylField_ = nullptr;
  DecoratedField* axisField_ = nullptr;
  DecoratedField* addField_ = nullptr;
  // In the order of creation; placeSections picks the columns by index.
  QList<QWidget*> sections_;
  QWidget* sectionsArea_ = nullptr;
  QWidget* busyLayer_ = nullptr;
  QProgressBar* progress_ = nullptr;
  KitButton* save_ = nullptr;
};
