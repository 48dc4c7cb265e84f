# Sources of engine/jni: the embedded JVM and the JNI helpers.
include(${PROJECT_SOURCE_DIR}/host/java/JavaClasses.cmake)

# jni.h comes from the JDK (openjdk-17-jdk-headless).
find_path(VEVI_JNI_INCLUDE_DIR jni.h
  HINTS
    $ENV{JAVA_HOME}/include
    ${VEVI_JDK_HOME}/include
    /usr/lib/jvm/java-17-openjdk-amd64/include
    /usr/lib/jvm/default-java/include
  NO_CACHE)
find_path(VEVI_JNI_MD_INCLUDE_DIR jni_md.h
  HINTS
    ${VEVI_JNI_INCLUDE_DIR}/linux
    $ENV{JAVA_HOME}/include/linux
    ${VEVI_JDK_HOME}/include/linux
  NO_CACHE)
if(NOT VEVI_JNI_INCLUDE_DIR OR NOT VEVI_JNI_MD_INCLUDE_DIR)
  message(FATAL_ERROR "jni.h not found: install openjdk-17-jdk-headless (scripts/setup.sh) or set JAVA_HOME")
endif()
target_include_directories(engine SYSTEM PUBLIC ${VEVI_JNI_INCLUDE_DIR} ${VEVI_JNI_MD_INCLUDE_DIR})
target_link_libraries(engine PUBLIC ${CMAKE_DL_LIBS})

target_sources(engine PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/JvmRuntime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JniHelper.cpp
)

# Where the runtime finds the compiled activity and, as a last resort, the
# JVM of the JDK that compiled it (both overridable at run time).
set(_vevi_build_jvm "")
if(VEVI_JDK_HOME AND EXISTS ${VEVI_JDK_HOME}/lib/server/libjvm.so)
  set(_vevi_build_jvm ${VEVI_JDK_HOME}/lib/server/libjvm.so)
endif()
set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/JvmRuntime.cpp PROPERTIES
  COMPILE_DEFINITIONS "VEVI_JAVA_CLASS_DIR=\"${VEVI_JAVA_CLASS_DIR}\";VEVI_BUILD_JVM_LIBRARY=\"${_vevi_build_jvm}\"")
if(TARGET vevi_java_classes)
  add_dependencies(engine vevi_java_classes)
endif()
