#pragma once

#include <QString>

// What a benchmark's own shop_backend uses of the machine, found by the database file on
// its command line.
namespace backend_usage {

// Its resident memory in MB now.
double residentMegabytes(const QString& databasePath);
// Its processor time so far in ms: the server's own share of an answer, apart from what
// other programs on the machine take of it.
double processorMs(const QString& databasePath);

}  // namespace backend_usage
