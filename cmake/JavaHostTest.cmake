# The JNI layer's test: a small Java host (host/java) loads a shared library holding the whole
# game, as a device does, plus the native checks; it answers the game's calls and fires every
# callback from a thread of its own. Skipped without a JDK, and under the sanitizers or in a
# libFuzzer build (the JVM cannot load an instrumented library without the sanitizer runtime
# preloaded into it).
if(NOT FW_HAVE_JNI)
  message(STATUS "Java host test skipped: no JNI headers")
  return()
endif()
if(FW_SANITIZE OR FW_FUZZ_COVERAGE)
  message(STATUS "Java host test skipped under the sanitizers and in a libFuzzer build")
  return()
endif()
find_package(Java COMPONENTS Runtime Development QUIET)
if(NOT Java_JAVAC_EXECUTABLE OR NOT Java_JAVA_EXECUTABLE)
  message(STATUS "Java host test skipped: no javac or java")
  return()
endif()

# The game's libraries go into a shared library here.
get_property(FW_GAME_LIBRARIES GLOBAL PROPERTY FW_GAME_LIBRARIES)
set_target_properties(${FW_GAME_LIBRARIES} fw_host fw_engine PROPERTIES POSITION_INDEPENDENT_CODE ON)

file(GLOB_RECURSE JAVA_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/java/*.java)
set(JAVA_HOST_CLASSES ${CMAKE_CURRENT_BINARY_DIR}/java-host-classes)
set(JAVA_HOST_STAMP ${CMAKE_CURRENT_BINARY_DIR}/java-host-classes.stamp)
add_custom_command(OUTPUT ${JAVA_HOST_STAMP}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${JAVA_HOST_CLASSES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${JAVA_HOST_CLASSES}
  COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 -Xlint:all -d ${JAVA_HOST_CLASSES} ${JAVA_HOST_SOURCES}
  COMMAND ${CMAKE_COMMAND} -E touch ${JAVA_HOST_STAMP}
  DEPENDS ${JAVA_HOST_SOURCES}
  COMMENT "Compiling the Java test host"
  VERBATIM)
add_custom_target(java_host_classes ALL DEPENDS ${JAVA_HOST_STAMP})

# Every object of the game goes in, as on a device; linking fw_game then only brings the
# include roots and the system libraries, since nothing is left undefined for its archives.
set(FW_GAME_OBJECTS)
foreach(lib ${FW_GAME_LIBRARIES} fw_host fw_engine)
  list(APPEND FW_GAME_OBJECTS $<TARGET_OBJECTS:${lib}>)
endforeach()
add_library(fw_jnihost_test SHARED ${CMAKE_SOURCE_DIR}/host/java/JniHostChecks.cpp ${FW_GAME_OBJECTS})
target_link_libraries(fw_jnihost_test PRIVATE fw_game)
add_dependencies(fw_jnihost_test java_host_classes)

add_test(NAME java_host_jni
  COMMAND ${Java_JAVA_EXECUTABLE} -Xcheck:jni -Djava.library.path=$<TARGET_FILE_DIR:fw_jnihost_test>
          -cp ${JAVA_HOST_CLASSES} com.fernwick.fernwick3.test.HostTest)
set_tests_properties(java_host_jni PROPERTIES TIMEOUT 120)
