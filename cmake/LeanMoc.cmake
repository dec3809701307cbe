# AUTOMOC hands moc the compiler's implicit include folders too; a wrapper leaves them out.
# One moc run at a time per target: Ninja already keeps every core busy.
set(CMAKE_AUTOGEN_PARALLEL 1)

# zz_lean_moc(<targets...>): called once all targets exist.
function(zz_lean_moc)
  get_target_property(ZZ_MOC Qt6::moc IMPORTED_LOCATION)
  set(dropped "")
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND dropped "-I${dir}")
  endforeach()
  list(JOIN dropped "|" ZZ_MOC_DROPPED)
  set(wrapper ${CMAKE_BINARY_DIR}/generated/lean_moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/lean_moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
      endif()
    endif()
  endforeach()
endfunction()
