#pragma once

#include <variant>

#include "db/db_error.h"
#include "plugins/result.h"
#include "services/pos/pos_failure.h"

// What kept a till operation from its answer: one of the till's refusals, which screens
// show by its message key, or a failure of the local database, which they show with the
// till's generic message.
using PosError = std::variant<DbError, PosFailure>;

template <class T>
using PosResult = Result<T, PosError>;

using PosStatus = Status<PosError>;
