#pragma once

#include <QByteArrayView>
#include <QString>

// Each byte as two lower-case hexadecimal digits, a leading zero where needed, in order.
QString lowerHex(QByteArrayView bytes);
