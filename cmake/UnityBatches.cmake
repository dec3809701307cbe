# The program's files are compiled eight to a compile: most of a compile is reading the same
# Qt, json and project headers, so a batch costs little more than one file. Names at file
# scope must therefore be unique within a target.
#
# CMake's own unity build names the files of a batch by their absolute paths, so a batch of
# one clone is another file than the same batch of another clone, and the compiler cache
# shared by every clone never hits. These batches name their files relative to themselves:
# the build folder sits at the same place in every clone.
option(ZZ_UNITY_BUILD "Compile the program's files in batches" ON)

set(ZZ_UNITY_BATCH_SIZE 8)

# The sources of a target that may go into a batch: its own C++ files, not generated, and
# without compile settings of their own (a batch would give them to its other files).
function(zz_unity_sources target out)
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(batched "")
  foreach(source IN LISTS sources)
    if(source MATCHES "[$]<" OR NOT source MATCHES "[.]cpp$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE file)
    cmake_path(IS_PREFIX CMAKE_BINARY_DIR "${file}" generated)
    if(generated)
      continue()
    endif()
    set(own_settings "")
    foreach(property IN ITEMS COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_property(value SOURCE ${file} TARGET_DIRECTORY ${target} PROPERTY ${property})
      string(APPEND own_settings "${value}")
    endforeach()
    if(own_settings STREQUAL "")
      list(APPEND batched ${file})
    endif()
  endforeach()
  # Tests of one program may each name a file they share.
  list(REMOVE_DUPLICATES batched)
  set(${out} ${batched} PARENT_SCOPE)
endfunction()

# One batch file of <target> including <files>; written only when its text changes, so that
# a new configure does not rebuild what it holds.
function(zz_unity_batch target index files)
  set(folder ${CMAKE_BINARY_DIR}/unity/${target})
  set(text "// The files of one compile of ${target}.\n")
  foreach(file IN LISTS files)
    file(RELATIVE_PATH relative ${folder} ${file})
    string(APPEND text "#include \"${relative}\"\n")
  endforeach()
  set(batch ${folder}/batch_${index}.cpp)
  file(CONFIGURE OUTPUT ${batch} CONTENT "${text}")
  set_property(SOURCE ${files} TARGET_DIRECTORY ${target} PROPERTY HEADER_FILE_ONLY ON)
  target_sources(${target} PRIVATE ${batch})
endfunction()

# zz_unity_batches(<targets...>): called once all targets exist.
function(zz_unity_batches)
  if(NOT ZZ_UNITY_BUILD)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    zz_unity_sources(${target} sources)
    list(LENGTH sources count)
    if(count LESS 2)
      continue()
    endif()
    set(index 0)
    foreach(first RANGE 0 ${count} ${ZZ_UNITY_BATCH_SIZE})
      if(first EQUAL count)
        break()
      endif()
      list(SUBLIST sources ${first} ${ZZ_UNITY_BATCH_SIZE} batch)
      zz_unity_batch(${target} ${index} "${batch}")
      math(EXPR index "${index} + 1")
    endforeach()
  endforeach()
endfunction()
