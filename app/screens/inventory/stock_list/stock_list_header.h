#pragma once

#include <functional>

#include <QList>
#include <QString>
#include <QWidget>

#include "ui/icons.h"

class StockPageHeader;

// One action of a list's header.
struct StockListAction {
  // The translation key of its label and tooltip.
  const char* key = nullptr;
  ui::Icon icon{};
  std::function<void()> run{};
  // The name it is found by; the key when empty.
  QString name{};

  // The list's performance report, opened over `context`; nothing without `open`.
  static StockListAction report(const char* key, QWidget* context, std::function<void(QWidget* context)> open);
  // The spreadsheet import, opened over `context`, after which `reload` runs; nothing
  // without `open`.
  static StockListAction import(const char* key, QWidget* context,
                                std::function<void(QWidget* context, std::function<void()> afterImport)> open,
                                std::function<void()> reload);
};

// The dark header of an inventory list: the back arrow, title and subtitle, a refresh
// icon where the list has one, the list's actions labelled on a wide page and as icons
// with their tooltip below `labelledWidth`, and the add button, always labelled.
class StockListHeader final : public QWidget {
  Q_OBJECT

 public:
  struct Params {
    const char* titleKey = nullptr;
    const char* subtitleKey = nullptr;
    ui::Icon icon = ui::Icon::Eye;
    std::function<void()> onBack{};
    // Without a run, no refresh icon.
    StockListAction refresh{};
    QList<StockListAction> actions{};
    StockListAction add{};
    int labelledWidth = 0;
  };

  explicit StockListHeader(Params params, QWidget* parent = nullptr);

  bool showsLabels() const { return labelled_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();

  Params params_;
  StockPageHeader* header_ = nullptr;
  bool labelled_ = true;
};
