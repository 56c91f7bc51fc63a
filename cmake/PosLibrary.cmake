# A static library made of every source below the given folders (excluding
# any folder listed after EXCLUDE). New files are picked up on the next build.
#
# ROOTS names the folders below src/ that the library owns. Its users see
# only those folders (and what the libraries it links own), through an
# include folder of links made for it: a header of a library that is not
# linked cannot be found, so a layer that reaches past its dependencies, or a
# feature that includes another feature, fails to build.
function(pos_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE;LINK;ROOTS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${ex}(/|$)")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LINK})
  # Compiled in batches: a layer's files share most of their headers, which
  # are then parsed once per batch instead of once per file.
  set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  # GCC warns of a coroutine frame that holds a lambda or a private type of a
  # file other than the one compiled; in a batch every file is another one.
  # The tests, compiled a file at a time, keep the warning for the headers.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)

  if(ARG_ROOTS)
    set(include_dir ${PROJECT_BINARY_DIR}/include/${name})
    foreach(root IN LISTS ARG_ROOTS)
      set(link ${include_dir}/${root})
      if(NOT IS_SYMLINK ${link})
        get_filename_component(parent ${link} DIRECTORY)
        file(MAKE_DIRECTORY ${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${root} ${link} SYMBOLIC)
      endif()
    endforeach()
    target_include_directories(${name} PUBLIC ${include_dir})
  endif()

  # AUTOMOC re-scans only when a header it already knows changes, so a newly
  # globbed header would get no moc code: a changed source list drops the
  # autogen stamp, which makes the next build run AUTOMOC again.
  list(JOIN sources "\n" source_list)
  set(source_list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  set(previous_list "")
  if(EXISTS ${source_list_file})
    file(READ ${source_list_file} previous_list)
  endif()
  if(NOT previous_list STREQUAL "${source_list}\n")
    file(WRITE ${source_list_file} "${source_list}\n")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
endfunction()
