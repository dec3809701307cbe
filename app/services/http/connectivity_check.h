#pragma once

#include <qcoro/qcorotask.h>

// Whether the platform reports a network at all. It answers at once and says nothing
// about the Internet. Without the platform's connectivity service the network counts
// as present, so that the request itself finds out.
bool hasNetwork();

// Whether the Internet answers now: a network, and the configured public host name
// resolves within 3 s.
QCoro::Task<bool> checkInternet();
