#pragma once

#include <QString>
#include <QStringList>

class BackendProcess;

// Staff reach the shop's parts through the pages their user record grants (the sidebar's
// page names: "Add Customer", "Search Customer", "Repairing", "POS", "Stock Control"), as
// the backend reads them at each request. Writes a record for the staff account `staffId`
// granting `pages` (or gives the record it has those pages), as the shop's owner
// `ownerToken`; a failure fails the current test. A reset of the backend forgets the record.
void grantStaffPages(BackendProcess& backend, const QString& ownerToken, const QString& staffId,
    const QStringList& pages);
