#pragma once

// Registration entries of plugin libraries. Qt-free, so the host's Windows files can include them.
#if defined(_WIN32)
#  if defined(ZZ_PLUGIN_BUILDING)
#    define ZZ_PLUGIN_EXPORT __declspec(dllexport)
#  else
#    define ZZ_PLUGIN_EXPORT
#  endif
#else
#  define ZZ_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif
