/*
 * Exports a symbol while ENGINE_BUILDING_LIBRARY is defined on Windows, imports it otherwise, and
 * sets default visibility elsewhere.
 */
#pragma once

#if defined(_WIN32)
#  if defined(ENGINE_BUILDING_LIBRARY)
#    define ENGINE_EXPORT __declspec(dllexport)
#  else
#    define ENGINE_EXPORT __declspec(dllimport)
#  endif
#else
#  define ENGINE_EXPORT __attribute__((visibility("default")))
#endif
