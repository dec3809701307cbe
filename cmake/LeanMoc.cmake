# AUTOMOC hands moc the compiler's implicit include folders too; a wrapper leaves them out.
# A target's compiles wait for moc over all of its classes (a test program holds a whole
# area's), so moc runs on every core rather than one header after another.
set(CMAKE_AUTOGEN_PARALLEL AUTO)

# The names AUTOMOC looks for; a target whose files name none has nothing for moc to do.
set(ZZ_MOC_MARKERS "Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_PLUGIN_METADATA|[.]moc\"|moc_")

# Answers in <out> whether any of the target's files, or the headers beside its sources,
# names a moc marker. A file that cannot be read yet (made by the build) counts as one.
function(zz_needs_moc target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(scanned "")
  foreach(source IN LISTS sources)
    if(source MATCHES "[$]<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} OUTPUT_VARIABLE file)
    if(NOT EXISTS ${file})
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    cmake_path(REMOVE_EXTENSION file LAST_ONLY OUTPUT_VARIABLE stem)
    foreach(candidate IN ITEMS ${file} ${stem}.h ${stem}_p.h ${stem}.hpp)
      if(EXISTS ${candidate} AND NOT candidate IN_LIST scanned)
        list(APPEND scanned ${candidate})
        file(STRINGS ${candidate} markers REGEX "${ZZ_MOC_MARKERS}" LIMIT_COUNT 1)
        if(markers)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  # Configured again when one of these files changes, so a marker added later is seen.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${scanned})
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# zz_lean_moc(<targets...>): called once all targets exist. Targets with nothing for moc
# lose AUTOMOC, which spares them a moc step and the compile of its empty output.
function(zz_lean_moc)
  get_target_property(ZZ_MOC Qt6::moc IMPORTED_LOCATION)
  set(dropped "")
  foreach(dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND dropped "-I${dir}")
  endforeach()
  list(JOIN dropped "|" ZZ_MOC_DROPPED)
  file(RELATIVE_PATH ZZ_MOC_SOURCE_FROM_BUILD ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  set(wrapper ${CMAKE_BINARY_DIR}/generated/lean_moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/lean_moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY" AND NOT type STREQUAL "UTILITY")
      get_target_property(automoc ${target} AUTOMOC)
      if(automoc)
        zz_needs_moc(${target} needs_moc)
        if(needs_moc)
          set_target_properties(${target} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
        else()
          set_target_properties(${target} PROPERTIES AUTOMOC OFF)
        endif()
      endif()
    endif()
  endforeach()
endfunction()
