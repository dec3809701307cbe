#pragma once

#include <optional>

#include <QList>
#include <QObject>

#include <qcoro/qcorotask.h>

#include "screens/customers/order/lookups/picked_item.h"
#include "screens/inventory/models/frame_model.h"
#include "utils/settled_search.h"

class ApiService;

// The frame picker of the order form without widgets: the list it offers for the field's
// text (the form's first ten frames for an empty field, else the backend's first page for
// the text the typing settled on), and the lookup of a typed or scanned code (the frames
// the form knows at once, the backend, with its prefix fallback, once the typing settles
// or on Enter). One
// search serves the list and the lookup of a text, and only the newest text's answer is
// taken: a late answer to an earlier text is dropped.
class FrameLookup final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kSuggestions = 10;
  // The frames one search answers at most.
  static constexpr int kSearched = 50;

  struct Inputs {
    QList<FrameModel> frames{};
    bool isCustomFrame = false;
    std::optional<FrameModel> selectedFrame{};
    QString customText{};
  };

  FrameLookup(ApiService& api, Inputs inputs, PickerReports<FrameModel> reports, QObject* parent = nullptr);

  // The form's inputs again: a new choice or custom flag is taken over with the frames;
  // otherwise only the frames the lookup matches against.
  void setInputs(const Inputs& inputs);

  // The user changed the field's text.
  void edit(const QString& text);
  // Enter in the field: the lookup alone.
  void enter();
  // A row of the list.
  void pick(const FrameModel& frame);
  // The clear button.
  void clear();

  const QString& fieldText() const { return fieldText_; }
  bool isLoading() const { return loading_; }
  // The list under the field for its present text.
  QList<FrameModel> listed() const;
  bool showsClear() const;
  const PickedItem<FrameModel>& choice() const { return choice_; }

  // The frames' own texts.
  static QString displayText(const FrameModel& frame);
  static bool matchesExactly(const FrameModel& frame, const QString& code);
  // The first of `frames` that matches `code` exactly.
  static std::optional<FrameModel> localMatch(const QList<FrameModel>& frames, const QString& code);
  // One search: the first kSearched of "/api/inventory/frames" with "q" and the shop;
  // failures answer nothing.
  static QCoro::Task<QList<FrameModel>> searchFrames(ApiService& api, QString text);

 signals:
  // The list, its loading mark or the clear button changed.
  void changed();
  // The field shows `text` now (a choice, a clear or a restore); no text is selected.
  void fieldTextSet(const QString& text);

 private:
  void takeInputs(const Inputs& inputs);
  void setField(const QString& text);
  // The form's own frame matching the code, chosen without a request; false when none does.
  bool chooseLocalMatch(const QString& code);
  // The backend's frames for the code: listed, or chosen when one alone matches a code of
  // a barcode's length. Shows the loading mark while it is the newest lookup.
  QCoro::Task<> lookUp(QString code);
  // Answers still on their way are dropped and the loading mark goes.
  void dropLookups();
  void selectProgrammatically(const FrameModel& frame);

  ApiService& api_;
  PickerReports<FrameModel> reports_;
  PickedItem<FrameModel> choice_;
  QList<FrameModel> frames_;
  QList<FrameModel> firstFrames_;
  QList<FrameModel> searchResults_;
  bool loading_ = false;
  // The newest lookup's number: an answer to an older one is dropped.
  quint64 newestLookup_ = 0;
  QString fieldText_;
  SettledSearch settledSearch_{[this](const QString& code) {
    if (!code.isEmpty()) {
      QCoro::Task<> looking = lookUp(code);
    }
  }};
};
