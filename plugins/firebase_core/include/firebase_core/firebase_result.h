#pragma once

#include "firebase_core/firebase_app.h"
#include "plugins/result.h"

namespace plugins {

// What a Firebase call answers: a value, or the error that kept it from one.
template <class T>
using FirebaseResult = Result<T, FirebaseError>;

// A Firebase call with nothing to answer but success.
using FirebaseStatus = Status<FirebaseError>;

}  // namespace plugins
