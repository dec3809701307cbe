#pragma once

#include <QString>

// Paths of the backend's REST lists that tests call and read the request log of.
inline const QString kSales = QStringLiteral("/api/sales");
inline const QString kOrders = QStringLiteral("/api/prescriptions");
inline const QString kUsers = QStringLiteral("/api/users");
inline const QString kFrames = QStringLiteral("/api/inventory/frames");
inline const QString kLenses = QStringLiteral("/api/inventory/lens");
inline const QString kShiftOpen = QStringLiteral("/api/pos/shifts/open");
inline const QString kShiftClose = QStringLiteral("/api/pos/shifts/close");
