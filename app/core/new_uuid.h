#pragma once

#include <QString>
#include <QUuid>

// A fresh random id in its plain form ("3f2b...-..."), as records and idempotency keys
// carry them.
inline QString newUuid() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
