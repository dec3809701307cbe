# moc runs as one build step per file, in place of AUTOMOC's one step per target. AUTOMOC
# scans every source of a target on every build, and a target's compiles wait for moc over
# all of its classes one after another; single steps run on every core and, through a
# wrapper (cmake/lean_moc.sh.in), come from a cache shared by every clone.
#
# The conventions stay AUTOMOC's: a header naming a marker gets a moc_<name>.cpp, compiled
# with the target's others in one file; a source naming one includes "<name>.moc" itself.

# A line that starts a class or namespace moc must read.
set(ZZ_MOC_MARKER "^[ \t]*(Q_OBJECT|Q_GADGET|Q_GADGET_EXPORT|Q_NAMESPACE|Q_NAMESPACE_EXPORT)([^A-Za-z0-9_]|$)")

# The target's files that name a marker: its sources, and the headers beside them.
function(zz_moc_inputs target out_headers out_sources)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(scanned "")
  set(unmarked "")
  set(headers "")
  set(moc_sources "")
  foreach(source IN LISTS sources)
    if(source MATCHES "[$]<")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE file)
    cmake_path(REMOVE_EXTENSION file LAST_ONLY OUTPUT_VARIABLE stem)
    foreach(candidate IN ITEMS ${file} ${stem}.h ${stem}_p.h ${stem}.hpp)
      if(NOT EXISTS ${candidate} OR candidate IN_LIST scanned)
        continue()
      endif()
      list(APPEND scanned ${candidate})
      file(STRINGS ${candidate} markers REGEX "${ZZ_MOC_MARKER}" LIMIT_COUNT 1)
      if(NOT markers)
        list(APPEND unmarked ${candidate})
        continue()
      endif()
      if(candidate MATCHES "[.]cpp$")
        list(APPEND moc_sources ${candidate})
      else()
        list(APPEND headers ${candidate})
      endif()
    endforeach()
  endforeach()
  # Configured again when one of the others changes, so that a marker added later is seen.
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${unmarked})
  set(${out_headers} ${headers} PARENT_SCOPE)
  set(${out_sources} ${moc_sources} PARENT_SCOPE)
endfunction()

# One moc step: <input> to <output>, with the target's definitions and include folders.
function(zz_moc_step target wrapper input output)
  set(defines "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>>")
  set(includes "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>>")
  add_custom_command(OUTPUT ${output}
    COMMAND ${wrapper}
      "$<$<BOOL:${defines}>:-D$<JOIN:${defines},;-D>>"
      "$<$<BOOL:${includes}>:-I$<JOIN:${includes},;-I>>"
      --output-dep-file -o ${output} ${input}
    DEPENDS ${input} ${wrapper}
    DEPFILE ${output}.d
    COMMENT "moc ${input}"
    COMMAND_EXPAND_LISTS VERBATIM)
endfunction()

# The moc steps of one target, under <build>/<target>_moc: a step per file, a target that
# runs them before the target's compiles, and the file that compiles the headers' output.
function(zz_moc_target target wrapper)
  zz_moc_inputs(${target} headers moc_sources)
  if(NOT headers AND NOT moc_sources)
    return()
  endif()
  get_target_property(binary_dir ${target} BINARY_DIR)
  set(moc_dir ${binary_dir}/${target}_moc)
  set(outputs "")
  set(compilation "// Made by the build: moc's output for the target's headers.\n")
  foreach(header IN LISTS headers)
    # Named by the header's place in the clone, so two headers of one name stay apart.
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    cmake_path(GET relative PARENT_PATH folder)
    cmake_path(GET relative STEM LAST_ONLY stem)
    set(output ${moc_dir}/${folder}/moc_${stem}.cpp)
    zz_moc_step(${target} ${wrapper} ${header} ${output})
    list(APPEND outputs ${output})
    string(APPEND compilation "#include \"${folder}/moc_${stem}.cpp\"\n")
  endforeach()
  foreach(source IN LISTS moc_sources)
    cmake_path(GET source STEM LAST_ONLY stem)
    set(output ${moc_dir}/include/${stem}.moc)
    zz_moc_step(${target} ${wrapper} ${source} ${output})
    list(APPEND outputs ${output})
  endforeach()

  add_custom_target(${target}_moc DEPENDS ${outputs})
  add_dependencies(${target} ${target}_moc)
  if(moc_sources)
    target_include_directories(${target} PRIVATE ${moc_dir}/include)
  endif()
  if(headers)
    # Written only when it changes, so that an unchanged list compiles nothing again.
    file(CONFIGURE OUTPUT ${moc_dir}/mocs_compilation.cpp CONTENT "${compilation}")
    target_sources(${target} PRIVATE ${moc_dir}/mocs_compilation.cpp)
  endif()
endfunction()

# zz_lean_moc(<targets...>): called once all targets exist; every target that has AUTOMOC
# gets moc steps of its own instead.
function(zz_lean_moc)
  get_target_property(ZZ_MOC Qt6::moc IMPORTED_LOCATION)
  # moc reads headers only for the declarations of Qt and of the project: include folders
  # are kept for the clone, the build and Qt (the standard library, QCoro and JSON are left
  # out, which changes nothing moc writes and spares it reading them at every step).
  set(kept "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}")
  get_target_property(qt_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
  foreach(dir IN LISTS qt_dirs)
    if(dir MATCHES "/QtCore$")
      cmake_path(GET dir PARENT_PATH dir)
    endif()
    list(APPEND kept "${dir}")
  endforeach()
  list(REMOVE_DUPLICATES kept)
  set(patterns "")
  foreach(dir IN LISTS kept)
    list(APPEND patterns "-I${dir}" "-I${dir}/*")
  endforeach()
  list(JOIN patterns "|" ZZ_MOC_KEPT_INCLUDES)
  file(RELATIVE_PATH ZZ_MOC_SOURCE_FROM_BUILD ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR})
  # The system's headers change only with its packages: a digest of the packages' versions
  # joins the key of moc's cache, instead of a check of every system header at every use.
  # Without dpkg it stays empty and every header is checked.
  execute_process(COMMAND dpkg-query -W "-f=\${Package}=\${Version}\\n"
    OUTPUT_VARIABLE packages RESULT_VARIABLE failed ERROR_QUIET)
  set(ZZ_MOC_SYSTEM "")
  if(failed EQUAL 0 AND packages)
    string(SHA256 ZZ_MOC_SYSTEM "${packages}")
  endif()
  set(wrapper ${CMAKE_BINARY_DIR}/generated/lean_moc.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/lean_moc.sh.in ${wrapper} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(automoc ${target} AUTOMOC)
    if(automoc)
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
      zz_moc_target(${target} ${wrapper})
    endif()
  endforeach()
endfunction()
