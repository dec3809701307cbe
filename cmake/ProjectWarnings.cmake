# Our own targets build with warnings as errors; third-party headers come in as system includes.
add_library(zz_warnings INTERFACE)
target_compile_options(zz_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror
  -Wno-gnu-zero-variadic-macro-arguments)
