/*
 * Shows a list's title and action buttons, and swaps the buttons between labelled and icon-only as
 * the width changes. The parameters are kept because rebuild() makes the whole page header afresh
 * from them each time. resizeEvent() calls it only when the width crosses the limit.
 */
#include "screens/inventory/stock_list/stock_list_header.h"

#include <QResizeEvent>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "screens/inventory/stock_ui/stock_header_button.h"
#include "screens/inventory/stock_ui/stock_page_header.h"

namespace {

// The tooltip is set even on a labelled button, so the action can be read in both forms.
StockHeaderButton* button(const StockListAction& action, bool labelled, bool primary) {
  auto* made = new StockHeaderButton(labelled ? l10n::text(action.key) : QString(), action.icon, action.run, primary);
  made->setToolTip(l10n::text(action.key));
  made->setObjectName(action.name.isEmpty() ? QString::fromLatin1(action.key) : action.name);
  return made;
}

}  // namespace

StockListAction StockListAction::report(const char* key, QWidget* context, std::function<void(QWidget*)> open) {
  // `open` is tested on the tap, so the button is still shown without it. `context` is held as a
  // plain pointer and must live as long as the action.
  return {.key = key, .icon = ui::Icon::BarChart, .run = [context, open = std::move(open)] {
            if (open) {
              open(context);
            }
          }};
}

StockListAction StockListAction::import(const char* key, QWidget* context,
                                        std::function<void(QWidget*, std::function<void()>)> open,
                                        std::function<void()> reload) {
  // `reload` is copied into each call, not moved, because the button can be tapped again.
  return {.key = key, .icon = ui::Icon::Upload, .run = [context, open = std::move(open), reload = std::move(reload)] {
            if (open) {
              open(context, reload);
            }
          }};
}

StockListHeader::StockListHeader(Params params, QWidget* parent) : QWidget(parent), params_(std::move(params)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  rebuild();
}

void StockListHeader::rebuild() {
  // Deleting the old header also takes it out of the layout, so only one stands at a time. On the
  // first run it is null, which delete accepts.
  delete header_;
  QList<QWidget*> actions;
  if (params_.refresh.run) {
    actions << button(params_.refresh, false, false);
  }
  for (const StockListAction& action : params_.actions) {
    actions << button(action, labelled_, false);
  }
  actions << button(params_.add, true, true);
  header_ = new StockPageHeader({.title = l10n::text(params_.titleKey),
                                 .subtitle = l10n::text(params_.subtitleKey),
                                 .icon = params_.icon,
                                 .onBack = params_.onBack,
                                 .actions = actions},
                                this);
  layout()->addWidget(header_);
}

void StockListHeader::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const bool labelled = event->size().width() >= params_.labelledWidth;
  // With a limit of 900, going from 950 to 920 changes nothing, while 899 rebuilds with icons.
  // `labelled_` starts true, matching the header the constructor built.
  if (labelled != labelled_) {
    labelled_ = labelled;
    rebuild();
  }
}
