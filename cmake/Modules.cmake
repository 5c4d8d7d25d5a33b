# Sources are gathered by folder, so adding a file to a module needs no edit here.
function(fw_glob_sources out dir)
  cmake_parse_arguments(ARG "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE found CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.c)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER found EXCLUDE REGEX "${CMAKE_SOURCE_DIR}/${ex}")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# A fuzz target: with FW_LIBFUZZER under clang it is a libFuzzer binary (the libraries it links
# are instrumented too, see FW_FUZZ_COVERAGE); otherwise it is linked with a deterministic driver
# that replays the seed corpus and a fixed-seed set of mutations, registered as a test.
function(fw_fuzz_target name source)
  cmake_parse_arguments(ARG "" "CORPUS" "LIBS" ${ARGN})
  if(FW_FUZZ_COVERAGE)
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# Include roots. Each library sees only itself and what lies below it: its include root is a
# folder of links in the build tree to those source folders alone, so a header of a higher module
# is not found and a wrong-way include fails to compile.
function(fw_include_root out name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(folder ${ARGN})
    get_filename_component(link ${folder} NAME)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${link} SYMBOLIC)
  endforeach()
  set(${out} ${root} PARENT_SCOPE)
endfunction()

# One game module: src/<name> built as the static library fw_<name>, linking the modules named
# after BELOW (the next one down; the rest comes with it). The include root holds the engine,
# this module and every module below it.
set(FW_MODULES_BELOW "" CACHE INTERNAL "")
function(fw_game_module name)
  cmake_parse_arguments(ARG "" "" "BELOW" ${ARGN})
  fw_glob_sources(sources src/${name})
  if(name STREQUAL "app")
    list(FILTER sources EXCLUDE REGEX "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
  endif()
  if(NOT sources)
    # A module with only headers so far still is a library, so the order holds from the start.
    set(stub ${CMAKE_BINARY_DIR}/module_stubs/${name}.cpp)
    file(WRITE ${stub} "// The ${name} module has no sources yet.\n")
    set(sources ${stub})
  endif()
  set(visible ${FW_MODULES_BELOW} src/${name})
  fw_include_root(root ${name} engine ${visible})
  add_library(fw_${name} STATIC ${sources})
  target_include_directories(fw_${name} PUBLIC ${root})
  target_link_libraries(fw_${name} PUBLIC ${ARG_BELOW})
  set(FW_MODULES_BELOW ${visible} CACHE INTERNAL "")
  set_property(GLOBAL APPEND PROPERTY FW_GAME_LIBRARIES fw_${name})
endfunction()
