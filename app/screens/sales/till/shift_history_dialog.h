#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "screens/sales/till/shift_history_model.h"
#include "ui/card_dialog.h"
#include "ui/icons.h"

class ApiService;
class KitButton;
class Pill;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class BusySpinner;

namespace plugins {
class UrlLauncher;
}

// The shop's shifts as the backend records them, newest first, filtered by date and
// loaded fifteen at a time as the list is scrolled to its end or "load more" is pressed;
// each shift's card makes its Z report again. Open it with exec() or open(); it answers
// nothing.
class ShiftHistoryDialog final : public CardDialog {
  Q_OBJECT

 public:
  static constexpr int kMaxWidth = 900;
  // How near the end of the list, in pixels, the next page starts loading.
  static constexpr int kPagingReach = 150;

  ShiftHistoryDialog(QString currency, ApiService& api, plugins::UrlLauncher* launcher, QWidget* parent = nullptr);

  // The translation of `key`; else that of the key with blanks for "_"; else `fallback`:
  // never a raw key.
  static QString _tr(const QString& key, const QString& fallback);

  ShiftHistoryModel& model() { return model_; }
  QScrollArea* list() const { return scroll_; }
  KitButton* loadMoreButton() const { return loadMore_; }
  QPushButton* fromBox() const { return from_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* buildHeader();
  QWidget* buildDateFilterBar();
  QPushButton* buildFilterChip(ShiftDateFilter filter, const QString& text);
  QPushButton* buildDateBox(void (ShiftHistoryDialog::*pick)());
  QWidget* buildMessagePage(ui::Icon icon, QLabel* text, QWidget* action);
  QWidget* buildList();
  void _pickFromDate();
  void _pickToDate();
  void _onScroll();
  void sync();
  void syncFilters();
  void syncCards();
  void print(const nlohmann::ordered_json& row);

  QString currency_;
  plugins::UrlLauncher* launcher_;
  ShiftHistoryModel model_;
  Pill* total_ = nullptr;
  QHBoxLayout* titleRow_ = nullptr;
  QList<QPushButton*> chips_;
  QPushButton* from_ = nullptr;
  QPushButton* to_ = nullptr;
  KitButton* clear_ = nullptr;
  QStackedWidget* body_ = nullptr;
  QLabel* error_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
  BusySpinner* moreSpinner_ = nullptr;
  KitButton* loadMore_ = nullptr;
  qsizetype shownRows_ = 0;
  std::optional<qint64> shownTotal_;
};
