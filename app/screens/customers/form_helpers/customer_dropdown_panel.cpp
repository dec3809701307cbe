/*
 * Turns a list of order records into a header above a scrolling list of clickable rows. The
 * constructor builds everything once: row() reads a record through CustomerPanelRow, makes its
 * button and appends it to rows_, while header() shows the number of records. A click passes the
 * record to the callback; the panel does not close itself.
 */
#include "screens/customers/form_helpers/customer_dropdown_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/left_to_right.h"
#include "l10n/localizer.h"
#include "screens/customers/model/customer_panel_row.h"
#include "ui/elided_label.h"
#include "ui/icon_label.h"
#include "ui/row_button.h"
#include "ui/text_label.h"

namespace {

using Named = QMap<QString, QString>;

constexpr int kWidth = 550;
constexpr int kMostHeight = 450;

using ui::textLabel;

// An icon before a short text, on one line.
QHBoxLayout* iconLine(ui::Icon icon, QLabel* text) {
  auto* line = new QHBoxLayout;
  line->setSpacing(4);
  line->addWidget(new IconLabel(icon, "small", "muted"));
  line->addWidget(text);
  // The stretch at the end keeps the icon and its text together instead of spreading them over the
  // line.
  line->addStretch();
  return line;
}

QFrame* rule() {
  auto* line = new QFrame;
  line->setProperty("kind", QStringLiteral("rule"));
  return line;
}

}  // namespace

CustomerDropdownPanel::CustomerDropdownPanel(std::function<void(const Json&)> onSelected, const QList<Json>& records,
                                             QWidget* parent)
    : QFrame(parent), onSelected_(std::move(onSelected)) {
  setProperty("kind", QStringLiteral("customerPanel"));
  setFixedWidth(kWidth);
  setMaximumHeight(kMostHeight);

  auto* list = new QWidget;
  auto* rows = new QVBoxLayout(list);
  rows->setContentsMargins(6, 0, 6, 6);
  rows->setSpacing(2);
  for (const Json& record : records) {
    // row() appends to rows_, so the list is empty only before the first record and this test has
    // to come before that call. Three records give two rules, with none above the first row.
    if (!rows_.isEmpty()) {
      rows->addWidget(rule());
    }
    rows->addWidget(row(record));
  }
  auto* scroll = new QScrollArea;
  scroll->setWidget(list);
  // Lets the list follow the width of the scroll area. With the horizontal bar off, a list wider
  // than that could not be scrolled into view.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setFrameShape(QFrame::NoFrame);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(header(records.size()));
  layout->addWidget(rule());
  // Only the scroll area stretches, so the header stays in place while the rows move beneath it.
  layout->addWidget(scroll, 1);
}

QWidget* CustomerDropdownPanel::header(qsizetype count) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(14, 10, 14, 10);
  row->setSpacing(8);
  row->addWidget(new IconLabel(ui::Icon::Users, "small", "accent"));
  row->addWidget(textLabel(l10n::text("recently_saved_customers"), "label", "ink"), 1);
  const QString found =
      l10n::text("x_found", Named{{QStringLiteral("count"), l10n::leftToRight(QString::number(count))}});
  row->addWidget(textLabel(found, "small", "muted"));
  return header;
}

RowButton* CustomerDropdownPanel::row(const Json& record) {
  // Title, serial and date arrive with their fallbacks filled in. The telephone number alone can
  // be missing, so its translated replacement is chosen below.
  const CustomerPanelRow shown = CustomerPanelRow::fromRecord(record);
  auto* button = new RowButton;
  button->setProperty("kind", QStringLiteral("customerRow"));
  button->setCursor(Qt::PointingHandCursor);
  // The visible texts sit in child labels and the button is given none of its own, so a screen
  // reader needs this name.
  button->setAccessibleName(shown.title);

  auto* title = new ElidedLabel(shown.title);
  title->setProperty("role", QStringLiteral("label"));
  title->setProperty("tone", QStringLiteral("ink"));
  const QString phone = shown.phone ? l10n::leftToRight(*shown.phone) : l10n::text("no_phone");
  auto* who = new QVBoxLayout;
  who->setSpacing(4);
  who->addWidget(title);
  who->addLayout(iconLine(ui::Icon::Phone, textLabel(phone, "small", "muted")));

  const QString serialText =
      l10n::text("serial_prefix", Named{{QStringLiteral("serial"), l10n::leftToRight(shown.serial)}});
  auto* serial = textLabel(serialText, "small", "ink");
  serial->setProperty("kind", QStringLiteral("serialBadge"));
  const QString dateText =
      l10n::text("last_date_prefix", Named{{QStringLiteral("date"), l10n::leftToRight(shown.date)}});
  auto* when = new QVBoxLayout;
  when->setSpacing(4);
  // The alignment keeps the badge as wide as its text instead of filling the column, and puts it
  // at the right in left-to-right layouts and at the left in right-to-left ones.
  when->addWidget(serial, 0, Qt::AlignTrailing);
  when->addLayout(iconLine(ui::Icon::Calendar, textLabel(dateText, "small", "muted")));

  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(10, 8, 10, 8);
  layout->setSpacing(12);
  layout->addLayout(who, 1);
  layout->addLayout(when);
  // The record is captured by value, so the row still works after the list given to the
  // constructor is gone.
  connect(button, &QPushButton::clicked, this, [this, record] {
    if (onSelected_) {
      onSelected_(record);
    }
  });
  // Kept in the order of the records, so the index of a button is also the index of its record.
  // The list holds plain pointers; the widget tree owns the buttons.
  rows_.append(button);
  return button;
}
