# Compiles the Java stand-in activity into <build>/java/classes with javac.
# Sets VEVI_JAVA_CLASS_DIR (empty when javac is missing) and
# VEVI_JDK_HOME (the JDK that javac belongs to, when known).
set(VEVI_JAVA_CLASS_DIR "")
set(VEVI_JDK_HOME "")

find_package(Java QUIET COMPONENTS Development)
if(Java_JAVAC_EXECUTABLE)
  get_filename_component(_vevi_javac_real "${Java_JAVAC_EXECUTABLE}" REALPATH)
  get_filename_component(_vevi_jdk_bin "${_vevi_javac_real}" DIRECTORY)
  get_filename_component(VEVI_JDK_HOME "${_vevi_jdk_bin}" DIRECTORY)

  set(_vevi_java_root ${CMAKE_CURRENT_LIST_DIR})
  set(_vevi_java_sources
    ${_vevi_java_root}/mm/quorvel/vevi/velmarosti/ZQActivity.java
  )
  set(VEVI_JAVA_CLASS_DIR ${CMAKE_BINARY_DIR}/java/classes)
  set(_vevi_java_stamp ${CMAKE_BINARY_DIR}/java/classes.stamp)
  add_custom_command(
    OUTPUT ${_vevi_java_stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${VEVI_JAVA_CLASS_DIR}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VEVI_JAVA_CLASS_DIR}
    COMMAND ${Java_JAVAC_EXECUTABLE} -encoding UTF-8 --release 11 -Xlint:all -Werror
            -d ${VEVI_JAVA_CLASS_DIR} ${_vevi_java_sources}
    COMMAND ${CMAKE_COMMAND} -E touch ${_vevi_java_stamp}
    DEPENDS ${_vevi_java_sources}
    COMMENT "Compiling the Java stand-in activity"
    VERBATIM)
  add_custom_target(vevi_java_classes DEPENDS ${_vevi_java_stamp})
else()
  message(STATUS "javac not found: the Java stand-in activity is not built and the JVM reports unavailable")
endif()
