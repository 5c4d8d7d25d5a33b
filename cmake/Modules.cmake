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

# A fuzz target: with FW_LIBFUZZER under clang it is a libFuzzer binary; otherwise it is linked
# with a deterministic driver that replays the seed corpus and a fixed-seed set of mutations,
# registered as a test.
function(fw_fuzz_target name source)
  cmake_parse_arguments(ARG "" "CORPUS" "LIBS" ${ARGN})
  if(FW_LIBFUZZER AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_executable(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${name} ${source} ${CMAKE_SOURCE_DIR}/tests/fuzz/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} ${ARG_CORPUS})
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()
