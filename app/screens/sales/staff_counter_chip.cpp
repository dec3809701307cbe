/*
 * Starts hidden, asks for the till session once and builds its labels only when the answer
 * arrives. A missing session or a blank name leaves it hidden for good, since nothing asks again.
 */
#include "screens/sales/staff_counter_chip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "l10n/localizer.h"
#include "screens/sales/pos_ui.h"
#include "services/pos/pos_session.h"

namespace {

constexpr double kAvatarSize = 30;

}  // namespace

StaffCounterChip::StaffCounterChip(ApiService& api, QWidget* parent) : QFrame(parent) {
  setProperty("kind", QStringLiteral("staffChip"));
  // Hidden before the load starts, so the page header never shows an empty frame.
  hide();
  // The session loads outside the chip: the answer reaches the chip only while it lives.
  QCoro::connect(PosSession::load(api), this,
                 [this](const std::optional<PosSession>& session) { showSession(session); });
}

void StaffCounterChip::showSession(const std::optional<PosSession>& session) {
  if (!session || session->actorName.trimmed().isEmpty()) {
    return;
  }
  auto* caption = new QLabel(l10n::text("pos_receipt_counter_staff"));
  caption->setProperty("tone", QStringLiteral("muted"));
  caption->setProperty("role", QStringLiteral("caption"));
  auto* line = new QLabel(session->actorName + QStringLiteral("  ·  ") + PosUi::counterLabel(*session));
  line->setProperty("role", QStringLiteral("formHeading"));
  auto* texts = new QVBoxLayout;
  texts->setSpacing(0);
  texts->addWidget(caption);
  texts->addWidget(line);
  // A widget accepts only one layout, so this method may get past its first test just once. The
  // single load in the constructor ensures that.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 4, 14, 4);
  row->setSpacing(8);
  row->addWidget(PosUi::avatar(session->actorName, kAvatarSize));
  row->addLayout(texts);
  show();
}
