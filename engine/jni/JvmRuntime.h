#pragma once
// The embedded Java VM, started on first use.
//
// The VM library (libjvm.so) is loaded at run time, so the desktop host runs
// where no JDK is installed. Search order: the library set with
// setLibraryPath(), else the environment variable VEVI_JVM_LIBRARY (either
// of these is the only candidate when given), else $JAVA_HOME/lib/server,
// /usr/lib/jvm/java-17-openjdk-amd64/lib/server, /usr/lib/jvm/default-java/lib/server
// and the JDK that compiled the activity.
//
// The class path is the activity's classes folder baked in by the build;
// setClassPath() or VEVI_JAVA_CLASSPATH replace it. VEVI_JVM_OPTIONS adds
// options (separated by white space, e.g. "-Xcheck:jni").
//
// The VM runs with -Xrs (it leaves the process's signals alone) and a small
// heap. A process can create only one VM, so there is one start attempt:
// when it fails the reason is logged once ("jni: JVM not available ...")
// and getJavaVM() answers nullptr from then on.
//
// Sanitizer builds: the VM's own SIGSEGV handling needs the address
// sanitizer to let it install a handler (allow_user_segv_handler, on by
// default in this toolchain); leak checking skips thread-local storage (its
// scan faults on the VM's threads) and ignores the VM's own allocations.
// These defaults are compiled into every program that links this file.

#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class JvmRuntime {
public:
    static JvmRuntime& getInstance();

    // Settings, read at the start attempt (later calls have no effect).
    void setLibraryPath(const std::string& path);
    void setClassPath(const std::string& classPath);
    void addOption(const std::string& option);

    // The VM, started on first call from any thread (that thread stays
    // attached); nullptr when it cannot be had.
    JavaVM* getJavaVM();
    bool isAvailable() { return getJavaVM() != nullptr; }
    // The calling thread's environment, starting the VM when needed. A
    // thread that is not attached yet is attached (as "vevi-native") and
    // detached again when it ends. nullptr when there is no VM or the attach
    // fails (logged once).
    JNIEnv* getEnv();
    // True once a start was attempted and succeeded (does not start).
    bool isStarted() const;
    // The library the VM was loaded from ("" before a successful start).
    std::string getLoadedLibraryPath() const;
    // The reason the VM is unavailable ("" while it is, or before a start).
    std::string getFailureReason() const;

    // Candidate libraries in search order, under the current settings.
    std::vector<std::string> candidateLibraryPaths() const;
    // The class path the VM is (or would be) started with.
    std::string effectiveClassPath() const;

private:
    JvmRuntime() = default;
    bool start();
    void fail(const std::string& reason);

    mutable std::mutex _mutex;
    enum class State { NotStarted, Running, Unavailable };
    State _state = State::NotStarted;
    JavaVM* _vm = nullptr;
    std::string _libraryPath;
    std::string _classPath;
    std::vector<std::string> _extraOptions;
    std::string _loadedLibrary;
    std::string _failure;
};

}  // namespace engine
