# Shared objects that keep the file names the system gives them ("ZnSharedData.dll",
# "KMC.dll", "ZnPowWrapper_KM2100.so"). The file name is also the soname, so that a
# module loaded by its full path is found again by its bare name.
#
# zn_add_module(target FILE <file name> DIR <output folder>
#               SOURCES ... [LIBS ...] [DEFINES ...] [VERSION_SCRIPT <file>] [HIDDEN])
function(zn_add_module target)
  cmake_parse_arguments(A "HIDDEN" "FILE;DIR;VERSION_SCRIPT" "SOURCES;LIBS;DEFINES" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  string(FIND "${A_FILE}" "." dot REVERSE)
  string(SUBSTRING "${A_FILE}" 0 ${dot} stem)
  string(SUBSTRING "${A_FILE}" ${dot} -1 suffix)
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${stem}" SUFFIX "${suffix}"
    LIBRARY_OUTPUT_DIRECTORY "${A_DIR}")
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
  if(A_LIBS)
    target_link_libraries(${target} PRIVATE ${A_LIBS})
  endif()
  if(A_DEFINES)
    target_compile_definitions(${target} PRIVATE ${A_DEFINES})
  endif()
  if(A_HIDDEN)
    set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  endif()
  if(A_VERSION_SCRIPT)
    target_link_options(${target} PRIVATE "-Wl,--version-script=${A_VERSION_SCRIPT}" "-Wl,-Bsymbolic")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${A_VERSION_SCRIPT}")
  endif()
endfunction()
