/*
 * Shows a JSON record as indented, read-only text in a modal card. The constructor formats the
 * record once and sizes the text view from its number of lines. The static open creates the
 * dialog, shows it without waiting and leaves it to delete itself.
 */
#include "screens/audit/widgets/audit_snapshot_dialog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "ui/card.h"

namespace {

constexpr int kWidth = 720;
// The text's share of the dialog's 600 pixels; longer records scroll inside it.
constexpr int kMaxTextHeight = 440;
constexpr int kMinTextHeight = 120;
// A 12-pixel monospace line with its leading, and the view's own padding.
constexpr int kLineHeight = 18;
constexpr int kTextPadding = 28;

}  // namespace

AuditSnapshotDialog::AuditSnapshotDialog(const nlohmann::ordered_json& snapshot, const QString& subtitle,
                                         QWidget* parent)
    : CardDialog(kWidth, parent), json_(new QPlainTextEdit(card())) {
  setObjectName(QStringLiteral("auditSnapshotDialog"));
  setModal(true);
  setWindowTitle(l10n::text("pos_audit_snapshot"));

  const QString text = QString::fromStdString(snapshot.dump(2));
  json_->setObjectName(QStringLiteral("snapshotJson"));
  json_->setProperty("kind", QStringLiteral("jsonView"));
  json_->setReadOnly(true);
  // Making the view read-only resets its interaction flags, so selection by keyboard has to be
  // added after that call.
  json_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // Without wrapping, each line of JSON takes one row on screen, which the height below counts on;
  // long lines scroll sideways.
  json_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // JSON reads left to right in every language.
  json_->setLayoutDirection(Qt::LeftToRight);
  json_->setPlainText(text);
  const auto lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
  // Ten lines ask for 10 * 18 + 28 = 208 pixels. Three would give 82 and are raised to 120; thirty
  // would give 568 and are cut to 440.
  json_->setMinimumHeight(std::clamp(lines * kLineHeight + kTextPadding, kMinTextHeight, kMaxTextHeight));

  auto* layout = new QVBoxLayout(card());
  layout->setContentsMargins(0, 0, 0, 18);
  layout->setSpacing(14);
  layout->addWidget(PosUi::dialogHero(ui::Icon::FileText, subtitle, l10n::text("pos_audit_snapshot"),
                                      {.onClose = [this] { reject(); }}));
  auto* body = new QVBoxLayout;
  body->setContentsMargins(18, 0, 18, 0);
  body->addWidget(json_);
  layout->addLayout(body, 1);
}

AuditSnapshotDialog* AuditSnapshotDialog::open(const nlohmann::ordered_json& snapshot, const QString& subtitle,
                                               QWidget* parent) {
  auto* dialog = new AuditSnapshotDialog(snapshot, subtitle, parent);
  // The pointer returned below is valid only until the dialog closes, so a caller that keeps it
  // needs a guarded pointer.
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // Qualified because the static open of this class hides the one inherited from QDialog.
  dialog->QDialog::open();
  return dialog;
}
