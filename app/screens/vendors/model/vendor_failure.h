#pragma once

#include <QString>

struct ApiError;

// What a vendor screen says of a write or deletion that failed: the backend's own words
// when it answered, else whether the network or the shop's server is at fault.
QString vendorFailureText(const ApiError& error);
