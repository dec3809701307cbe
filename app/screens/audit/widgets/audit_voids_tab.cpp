#include "screens/audit/widgets/audit_voids_tab.h"

#include <nlohmann/json.hpp>

AuditVoidsTab::AuditVoidsTab(AuditTabServices services, QWidget* parent) : QWidget(parent), services_(services) {}

AuditVoidsTab::~AuditVoidsTab() { finishLoadMore(); }

void AuditVoidsTab::showAnswer(const Json& /*answer*/) {
  Q_UNUSED(table_);
  Q_UNUSED(services_);
}

void AuditVoidsTab::finishLoadMore() { emit loadMoreFinished(); }

void AuditVoidsTab::showSnapshot(const Json& /*row*/) {}

QRgb AuditVoidsTab::eventColor(const QString& /*eventType*/) { return 0; }
