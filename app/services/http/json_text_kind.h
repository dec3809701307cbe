#pragma once

// What a reader found in a JSON text that it read itself, value by value, rather than
// having the REST client decode it.
enum class JsonTextKind {
  NotJson,  // not JSON, or nested deeper than answers from outside may be
  Null,
  Object,
  OtherValue,  // an array, a text, a number or a flag
};
