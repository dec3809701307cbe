# The values of the host's version block. They are an interface: the running version
# is what the update check compares, and company plus product name the per-user data folder.
set(ZZ_FILE_VERSION "6.6.0+14")
set(ZZ_PRODUCT_VERSION "6.6.0+14")
set(ZZ_VERSION_MAJOR 6)
set(ZZ_VERSION_MINOR 6)
set(ZZ_VERSION_PATCH 0)
set(ZZ_VERSION_BUILD 14)
set(ZZ_COMPANY_NAME "Corvain Solutions")
set(ZZ_PRODUCT_NAME "Zelvano Zoduza Desktop Pro")
set(ZZ_FILE_DESCRIPTION "Zelvano Zoduza Desktop Pro")
set(ZZ_INTERNAL_NAME "Zelvano Zoduza Desktop")
set(ZZ_ORIGINAL_FILENAME "zelvano_zoduza_desktop.exe")
set(ZZ_WINDOW_TITLE "zelvano_zoduza_desktop")

set(ZZ_BUILD_INFO_DIR ${CMAKE_BINARY_DIR}/generated/build_info)
configure_file(${CMAKE_CURRENT_LIST_DIR}/build_info.h.in ${ZZ_BUILD_INFO_DIR}/build_info.h @ONLY)
add_library(zz_build_info INTERFACE)
target_include_directories(zz_build_info INTERFACE ${ZZ_BUILD_INFO_DIR})
