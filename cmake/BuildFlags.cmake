# Linker and debug information: what the build spends its time on besides compiling.

# lld links the test programs several times faster than GNU ld.
find_program(ZZ_LLD NAMES ld.lld-19 ld.lld)
if(ZZ_LLD AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  add_link_options(-fuse-ld=lld)
endif()

# "full" keeps the build type's -g for a debugger; "lines" keeps only what stack traces need
# (file and line of each address), which is much less to compile, link and load.
set(ZZ_DEBUG_INFO "full" CACHE STRING "Debug information: full or lines")
set_property(CACHE ZZ_DEBUG_INFO PROPERTY STRINGS full lines)
if(ZZ_DEBUG_INFO STREQUAL "lines")
  foreach(language C CXX)
    foreach(config DEBUG RELWITHDEBINFO)
      string(REGEX REPLACE "(^| )-g( |$)" "\\1-gline-tables-only\\2"
        CMAKE_${language}_FLAGS_${config} "${CMAKE_${language}_FLAGS_${config}}")
    endforeach()
  endforeach()
elseif(NOT ZZ_DEBUG_INFO STREQUAL "full")
  message(FATAL_ERROR "ZZ_DEBUG_INFO is full or lines, not '${ZZ_DEBUG_INFO}'")
endif()

# The tests' own code is compiled without optimization: the tests spend their time in the
# program's libraries, which keep the build type's, and unoptimized code compiles a third
# faster. Its header sets (cmake/PrecompiledHeaders.cmake) are built the same way.
set(ZZ_TEST_CODE_OPTIONS -O0)

# Every file of test code sees the tests' patient waits, so that no test can forget them.
set(ZZ_TEST_CODE_HEADER ${PROJECT_SOURCE_DIR}/tests/support/patient_waits.h)

# zz_test_code_options(<targets...>): called once all targets exist.
function(zz_test_code_options)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    zz_is_test_code(${target} test_code)
    if(test_code)
      target_compile_options(${target} PRIVATE ${ZZ_TEST_CODE_OPTIONS}
        "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-include ${ZZ_TEST_CODE_HEADER}>")
    endif()
  endforeach()
endfunction()

# The local backend is a tool every test talks to: it keeps its optimization in the Debug
# build, the sanitizer's, which still checks it, so that the tests do not wait on it.
set(ZZ_BACKEND_OPTIONS "$<$<CONFIG:Debug>:-O2>")
