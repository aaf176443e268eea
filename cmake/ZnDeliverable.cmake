include(GNUInstallDirs)

# Shared objects that keep the file names the system gives them ("ZnSharedData.dll",
# "KMC.dll", "ZnPowWrapper_KM2100.so"). The file name is also the soname, so that a
# module loaded by its full path is found again by its bare name.
#
# zn_add_module(target FILE <file name> DIR <output folder>
#               SOURCES ... [OBJECTS <object target>] [LIBS ...] [DEFINES ...]
#               [VERSION_SCRIPT <file> [HIDE <symbol>...]] [HIDDEN])
# OBJECTS links the objects of a zn_add_module_objects target. HIDE makes a variant: the
# version script's exports less those symbols, which stay in the module as local ones.
function(zn_add_module target)
  cmake_parse_arguments(A "HIDDEN" "FILE;DIR;VERSION_SCRIPT;OBJECTS" "SOURCES;LIBS;DEFINES;HIDE" ${ARGN})
  add_library(${target} SHARED ${A_SOURCES})
  if(A_OBJECTS)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${A_OBJECTS}>)
  endif()
  # Stand-ins, so that suites which lay out any library's folder can depend on them all.
  if(A_DIR MATCHES "^${ZN_SIM_OUT}")
    set_property(GLOBAL APPEND PROPERTY ZN_STAND_INS ${target})
  endif()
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
    set(script ${A_VERSION_SCRIPT})
    if(A_HIDE)
      # An exact name under local: outranks a pattern under global:; a name the script
      # lists as global by itself is taken out of that list.
      file(READ ${A_VERSION_SCRIPT} text)
      foreach(name ${A_HIDE})
        string(REGEX REPLACE "([ \t\n;])${name};" "\\1" text "${text}")
      endforeach()
      list(JOIN A_HIDE "; " hidden)
      string(REPLACE "local:" "local:\n    ${hidden};" text "${text}")
      set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
      file(GENERATE OUTPUT ${script} CONTENT "${text}")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${A_VERSION_SCRIPT})
    endif()
    target_link_options(${target} PRIVATE "-Wl,--version-script=${script}" "-Wl,-Bsymbolic")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${script}")
  endif()
endfunction()

# zn_add_module_objects(target SOURCES ... [LIBS ...] [DEFINES ...] [HIDDEN]): the objects
# of a module compiled once, for the module and each of its variants (OBJECTS target).
function(zn_add_module_objects target)
  cmake_parse_arguments(A "HIDDEN" "" "SOURCES;LIBS;DEFINES" ${ARGN})
  add_library(${target} OBJECT ${A_SOURCES})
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
endfunction()

# A library of the system: the framework of one form, its exports and nothing else.
#
# zn_add_deliverable(target FILE <file name> FORM newer|earlier FAMILIES generic ...
#                    (families: generic pow load dmm io sig, earlier form also ana pm dso)
#                    SOURCES ... [LIBS ...] [C_EXPORTS name ...] [CXX_EXPORTS "Class::Member(args)" ...]
#                    [DIR <folder>])
function(zn_add_deliverable target)
  cmake_parse_arguments(A "" "FILE;FORM;DIR" "FAMILIES;SOURCES;LIBS;CXX_EXPORTS;C_EXPORTS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${ZN_DELIVERABLE_OUT})
  endif()
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${target}.map)
  set(cxx_args "")
  foreach(name ${A_C_EXPORTS})
    list(APPEND cxx_args --c "${name}")
  endforeach()
  foreach(name ${A_CXX_EXPORTS})
    list(APPEND cxx_args --cxx "${name}")
  endforeach()
  add_custom_command(OUTPUT ${map}
    COMMAND zn_export_list_${A_FORM} ${A_FAMILIES} ${cxx_args} > ${map}
    DEPENDS zn_export_list_${A_FORM}
    COMMENT "Export list of ${A_FILE}" VERBATIM)
  add_custom_target(${target}_map DEPENDS ${map})
  # The generic exports are always compiled in; each other family named adds its source.
  set(family_sources "")
  foreach(family ${A_FAMILIES})
    if(family STREQUAL "generic")
      continue()
    endif()
    if(NOT DEFINED ZN_EXPORT_SOURCES_${family})
      message(FATAL_ERROR "${target}: unknown export family '${family}'")
    endif()
    list(APPEND family_sources ${ZN_EXPORT_SOURCES_${family}})
  endforeach()
  zn_add_module(${target} FILE ${A_FILE} DIR ${A_DIR} HIDDEN VERSION_SCRIPT ${map}
    SOURCES ${A_SOURCES} ${ZN_EXPORT_SOURCES} ${family_sources}
    LIBS zn_framework_${A_FORM} ${A_LIBS})
  add_dependencies(${target} ${target}_map)
  # The system's own libraries, for the suites that drive each of them.
  if(A_DIR STREQUAL ZN_DELIVERABLE_OUT)
    set_property(GLOBAL APPEND PROPERTY ZN_DELIVERABLES ${target})
    set_property(GLOBAL APPEND PROPERTY ZN_DELIVERABLE_FILES ${A_FILE})
    # Installed without the build tree's RUNPATH: libvisa.so is found by its soname, so a
    # real VISA library takes the stand-in's place.
    install(TARGETS ${target} LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endfunction()
