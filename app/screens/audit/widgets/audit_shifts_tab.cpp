#include "screens/audit/widgets/audit_shifts_tab.h"

#include <nlohmann/json.hpp>

AuditShiftsTab::AuditShiftsTab(AuditTabServices services, QWidget* parent) : QWidget(parent), services_(services) {}

AuditShiftsTab::~AuditShiftsTab() { finishLoadMore(); }

void AuditShiftsTab::showAnswer(const Json& /*answer*/, const Json& /*terminals*/) {
  Q_UNUSED(table_);
  Q_UNUSED(services_);
}

void AuditShiftsTab::finishLoadMore() { emit loadMoreFinished(); }

void AuditShiftsTab::reprintZ(const Json& /*row*/) {}

QString AuditShiftsTab::counterOf(const Json& /*row*/, const Json& /*terminals*/) { return {}; }

QRgb AuditShiftsTab::varianceColor(double /*variance*/) { return 0; }
