#pragma once

#include <variant>

#include "db/db_error.h"
#include "plugins/result.h"

// The outcome of a database call: its value, or the error that prevented it. A failure
// converts from `DbError{...}` into a result of any type.
template <class T>
using DbResult = Result<T, DbError>;

// The outcome of a call that answers nothing but success; `return {};` is success.
using DbStatus = Status<DbError>;
