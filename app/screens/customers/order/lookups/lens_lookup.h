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

// The lens picker of one eye without widgets: the form's lens lines filtered by the
// field's text with the lines of the eye's powers first, and the lookup of a typed or
// scanned barcode (the form's lines at once, the backend, with its prefix fallback, once
// the typing settles or on Enter), whose candidates head the list until a later lookup
// finds others. A lookup chooses or lists only while the field still holds its code. A change of the eye's powers made
// after a lens was chosen drops the lens; a lens that arrives with its powers (a stored
// order loaded) stays.
class LensLookup final : public QObject {
  Q_OBJECT

 public:
  static constexpr int kPageSize = 20;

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

 signals:
  void changed();
  void fieldTextSet(const QString& text);

 private:
  void refillField(const QString& customText);
  void setField(const QString& text);
  // The form's own line matching the code, chosen without a request; false when none does.
  bool chooseLocalMatch(const QString& code);
  QCoro::Task<> handleBarcodeScan(QString text);
  void selectProgrammatically(const LensModel& lens);

  ApiService& api_;
  PickerReports<LensModel> reports_;
  PickedItem<LensModel> choice_;
  QList<LensModel> lenses_;
  LensCatalog catalog_;
  LensCatalog candidates_;
  QString targetSph_;
  QString targetCyl_;
  LensPowers powers_;
  bool searching_ = false;
  QString fieldText_;
  SettledSearch settledLookup_{[this](const QString& code) { QCoro::Task<> looking = handleBarcodeScan(code); }};
};
