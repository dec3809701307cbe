#pragma once

#include <QString>

struct ApiError;

// What a failed request says to the user: the server's "message" when its answer holds
// one, else the client's own account of the failure.
QString serverMessage(const ApiError& error);
