# Precompiled headers: the standard library, Qt, nlohmann/json and QCoro (or cpp-httplib for
# the backend) parsed once per build instead of once per file. A handful of header sets is
# built, each by a small target of its own, and every other target reuses the one that
# matches what it links. Clang refuses a header set whose macros or code model differ from
# the file's, and a set's Qt module macros are seen by every file that uses it, so a set
# only ever goes to targets that link at least its Qt modules.
option(ZZ_PRECOMPILE_HEADERS "Precompile the common headers" ON)

set(zz_pch_std <algorithm> <array> <chrono> <cmath> <functional> <map> <memory> <optional>
  <string> <string_view> <utility> <variant> <vector>)
set(zz_pch_json <nlohmann/json.hpp>)
set(zz_pch_qt_core <QByteArray> <QCoreApplication> <QDate> <QDateTime> <QDebug> <QDir> <QFile>
  <QHash> <QList> <QLocale> <QMap> <QObject> <QPointer> <QRegularExpression> <QSet> <QString>
  <QStringList> <QTimer> <QUrl> <QUrlQuery> <QVariant> <qcoro/qcorotask.h>)
set(zz_pch_qt_widgets <QApplication> <QColor> <QComboBox> <QFrame> <QGridLayout> <QHBoxLayout>
  <QLabel> <QLineEdit> <QPainter> <QPushButton> <QScrollArea> <QVBoxLayout> <QWidget>)
set(zz_pch_backend <httplib.h> <sqlite3.h>)
# Test code adds Qt's test library (most include the whole module, which includes all of Qt
# Core), and is compiled without optimization.
# Only system headers go into a set: a header set names the files it read by their full path,
# and ccache hands it to other clones, where a project header of that path is another file.
set(zz_pch_test <QtTest>)

# zz_add_header_set(<name> HEADERS ... LIBS ...): the target that builds one header set.
function(zz_add_header_set name)
  cmake_parse_arguments(P "" "" "HEADERS;LIBS" ${ARGN})
  set(source ${CMAKE_BINARY_DIR}/generated/pch/${name}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The ${name} header set is built with this file.\n")
  add_library(${name} STATIC ${source})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  list(TRANSFORM P_HEADERS PREPEND "$<$<COMPILE_LANGUAGE:CXX>:" OUTPUT_VARIABLE headers)
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${name} PRIVATE ${headers})
  # No time stamps inside, so ccache can hand the same header set to another clone; and the
  # headers it read kept inside it, since the clone that built it (whose header list it
  # names) may be gone by then.
  target_compile_options(${name} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>"
    "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fmodules-embed-all-files>")
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
  # ccache reads a file's headers as text: every user of the set must find them all.
  set(includes "")
  foreach(lib IN LISTS P_LIBS)
    get_target_property(dirs ${lib} INTERFACE_INCLUDE_DIRECTORIES)
    if(dirs)
      list(APPEND includes ${dirs})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY ZZ_INCLUDES_OF_${name} ${includes})
endfunction()

# The header set a target reuses, or nothing: only compiled targets of the project's own
# code model (position-independent, default visibility).
function(zz_header_set_for target out)
  set(${out} "" PARENT_SCOPE)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$"
     OR target MATCHES "^zz_pch_")
    return()
  endif()
  get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
  if(visibility)
    return()
  endif()
  zz_linked_libraries(${target} linked)
  zz_is_test_code(${target} test_code)
  set(test_set "")
  if(TARGET zz_pch_test_core AND test_code)
    set(test_set "_test")
  endif()
  if("Qt6::Widgets" IN_LIST linked)
    set(${out} zz_pch${test_set}_widgets PARENT_SCOPE)
  elseif("Qt6::Core" IN_LIST linked)
    set(${out} zz_pch${test_set}_core PARENT_SCOPE)
  elseif("PkgConfig::CPP_HTTPLIB" IN_LIST linked AND NOT type STREQUAL "EXECUTABLE")
    # Executables without Qt are position-independent executables, not -fPIC code.
    set(${out} zz_pch_backend PARENT_SCOPE)
  endif()
endfunction()

# zz_precompile_headers(<targets...>): called once all targets exist.
function(zz_precompile_headers)
  if(NOT ZZ_PRECOMPILE_HEADERS)
    return()
  endif()
  find_package(QCoro6 REQUIRED COMPONENTS Core)
  zz_add_header_set(zz_pch_core HEADERS ${zz_pch_std} ${zz_pch_json} ${zz_pch_qt_core}
    LIBS Qt6::Core QCoro6::Core nlohmann_json::nlohmann_json)
  zz_add_header_set(zz_pch_widgets
    HEADERS ${zz_pch_std} ${zz_pch_json} ${zz_pch_qt_core} ${zz_pch_qt_widgets}
    LIBS Qt6::Widgets QCoro6::Core nlohmann_json::nlohmann_json)
  if(ZZ_BUILD_TESTS)
    zz_add_header_set(zz_pch_test_core HEADERS ${zz_pch_std} ${zz_pch_json} ${zz_pch_qt_core} ${zz_pch_test}
      LIBS Qt6::Core Qt6::Test QCoro6::Core nlohmann_json::nlohmann_json)
    zz_add_header_set(zz_pch_test_widgets
      HEADERS ${zz_pch_std} ${zz_pch_json} ${zz_pch_qt_core} ${zz_pch_qt_widgets} ${zz_pch_test}
      LIBS Qt6::Widgets Qt6::Test QCoro6::Core nlohmann_json::nlohmann_json)
    target_compile_options(zz_pch_test_core PRIVATE ${ZZ_TEST_CODE_OPTIONS})
    target_compile_options(zz_pch_test_widgets PRIVATE ${ZZ_TEST_CODE_OPTIONS})
  endif()
  zz_add_header_set(zz_pch_backend HEADERS ${zz_pch_std} ${zz_pch_json} ${zz_pch_backend}
    LIBS PkgConfig::CPP_HTTPLIB SQLite::SQLite3 nlohmann_json::nlohmann_json)
  target_compile_options(zz_pch_backend PRIVATE ${ZZ_BACKEND_OPTIONS})
  foreach(target IN LISTS ARGN)
    zz_header_set_for(${target} set)
    if(set)
      target_precompile_headers(${target} REUSE_FROM ${set})
      get_property(includes GLOBAL PROPERTY ZZ_INCLUDES_OF_${set})
      target_include_directories(${target} SYSTEM PRIVATE ${includes})
      # A header set that ccache restored from another clone names that clone's paths; the
      # build itself rebuilds a set whenever one of its headers changes.
      target_compile_options(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-validate-pch>")
    endif()
  endforeach()
endfunction()
