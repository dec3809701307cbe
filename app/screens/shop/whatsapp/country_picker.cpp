/*
 * Lists the countries with their calling codes and keeps the one the user activates. The
 * constructor adds one row per entry of codes_, in the same order, and filter() hides rows instead
 * of removing them, so a row number stays a valid index into codes_.
 */
#include "screens/shop/whatsapp/country_picker.h"

#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "l10n/localizer.h"
#include "ui/card.h"
#include "ui/icons.h"

CountryPicker::CountryPicker(QWidget* parent)
    : CardDialog(380, parent),
      codes_(callingCodes(Localizer::instance().currentLanguage())),
      search_(new QLineEdit(card())),
      list_(new QListWidget(card())) {
  setWindowTitle(QStringLiteral("Search country..."));
  search_->setPlaceholderText(QStringLiteral("Search country..."));
  search_->addAction(ui::icon(ui::Icon::Search), QLineEdit::LeadingPosition);
  search_->setClearButtonEnabled(true);
  for (const CallingCode& code : codes_) {
    auto* item = new QListWidgetItem(QStringLiteral("%1  %2  (+%3)").arg(code.flag(), code.name, code.digits), list_);
    item->setData(Qt::UserRole, code.isoCode);
  }
  list_->setMinimumHeight(320);
  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(18, 18, 18, 18);
  layout->addWidget(search_);
  layout->addWidget(list_);
  connect(search_, &QLineEdit::textChanged, this, &CountryPicker::filter);
  connect(list_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    // Stored before accept(), so the choice is there when the caller learns of it. Sorting the
    // list widget would break this lookup.
    picked_ = codes_.at(list_->row(item));
    accept();
  });
}

void CountryPicker::filter(const QString& typed) {
  const QString wanted = typed.trimmed();
  for (int row = 0; row < list_->count(); ++row) {
    QListWidgetItem* item = list_->item(row);
    // The whole row text is searched, so "92" finds a country as its name does.
    item->setHidden(!wanted.isEmpty() && !item->text().contains(wanted, Qt::CaseInsensitive));
  }
}
