#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include "screens/customers/order/lookups/lens_catalog.h"
#include "screens/customers/order/lookups/picked_item.h"
#include "utils/settled_search.h"

class ApiService;

// The lens picker of one eye without widgets: the lens lines it knows filtered by the
// field's text with the lines of the eye's powers first, and the lookup of a typed or
// scanned barcode (the known lines at once, the backend, with its prefix fallback, once
// the typing settles or on Enter), whose candidates head the list until a later lookup
// finds others. A lookup chooses or lists only while the field still holds its code.
// The known lines are the form's and those the backend found for the settled text (a
// text too short or too spaced for a barcode is searched by its longest word) and for
// the eye's powers. A change of the eye's powers made after a lens was chosen drops the
// lens; a lens that arrives with its powers (a stored order loaded) stays.
class LensLookup final : public QObject {
  Q_OBJECT

 public:
  // The lines asked for a barcode and for one of the list's searches.
  static constexpr int kPageSize = 20;
  static constexpr int kListed = 50;

  struct Inputs {
    QList<LensModel> lenses{};
    bool isCustomLens = false;
    std::optional<LensModel> selectedLens{};
    QString customText{};
    QString targetSph{};
    QString targetCyl{};
  };

  LensLookup(ApiService& api, Inputs inputs, PickerReports<LensModel> reports, QObject* parent = nullptr);

  void setInputs(const Inputs& inputs);

  void edit(const QString& text);
  void enter();
  void pick(const LensModel& lens);
  void clear();

  const QString& fieldText() const { return fieldText_; }
  bool isSearching() const { return searching_; }
  std::vector<LensCatalog::Row> listed() const;
  bool showsClear() const;
  const PickedItem<LensModel>& choice() const { return choice_; }
  const LensCatalog& candidates() const { return candidates_; }

  static bool matchesExactly(const LensModel& lens, const QString& code);
  // One request: the shop's twenty newest lines that hold `text`; nothing without a
  // shop, on a failure or on an answer that does not read.
  static QCoro::Task<QList<LensModel>> queryLenses(ApiService& api, QString text);
  // The same for the list: the first kListed lines, in the order they were added, that
  // hold `text` and have the eye's powers where used.
  static QCoro::Task<QList<LensModel>> listLines(ApiService& api, QString text, LensPowers powers);

 signals:
  void changed();
  void fieldTextSet(const QString& text);

 private:
  void refillField(const QString& customText);
  void setField(const QString& text);
  // The form's own line matching the code, chosen without a request; false when none does.
  bool chooseLocalMatch(const QString& code);
  QCoro::Task<> handleBarcodeScan(QString text);
  // The backend's lines for the settled text and the eye's powers become the found ones;
  // an answer to an older search is dropped.
  QCoro::Task<> findLines(QString text, bool byText);
  void showLines();
  static QCoro::Task<QList<LensModel>> askLines(ApiService& api, QString text,
                                                QList<std::pair<QString, QString>> query);
  void selectProgrammatically(const LensModel& lens);

  ApiService& api_;
  PickerReports<LensModel> reports_;
  PickedItem<LensModel> choice_;
  QList<LensModel> lenses_;
  QList<LensModel> found_;
  quint64 newestSearch_ = 0;
  LensCatalog catalog_;
  LensCatalog candidates_;
  QString targetSph_;
  QString targetCyl_;
  LensPowers powers_;
  bool searching_ = false;
  QString fieldText_;
  SettledSearch settledLookup_{[this](const QString& code) { QCoro::Task<> looking = handleBarcodeScan(code); }};
};
