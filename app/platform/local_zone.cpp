#include "platform/local_zone.h"

#include <QByteArray>
#include <QtGlobal>

void LocalZone::readOncePerRun() {
  if (!qEnvironmentVariableIsSet("TZ")) {
    // The leading colon names a zone file; Qt reads this value as "the system zone" too.
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
  }
}
