/*
 * Finds, loads and starts one Java VM for the process and attaches native threads to it. getEnv()
 * goes through getJavaVM(), which lets a single thread run start(); that checks the class path and
 * signal handling, loads the library, then adopts a running VM or creates one. The outcome is
 * stored in _state, which leaves NotStarted once and does not change again. _mutex guards the
 * fields for short reads and writes and is not held while the VM starts.
 */
#include "engine/jni/JvmRuntime.h"

#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

#ifndef VEVI_JAVA_CLASS_DIR
#define VEVI_JAVA_CLASS_DIR ""
#endif
#ifndef VEVI_BUILD_JVM_LIBRARY
#define VEVI_BUILD_JVM_LIBRARY ""
#endif

namespace engine {

namespace {

using CreateJavaVmFn = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVmsFn = jint (*)(JavaVM**, jsize, jsize*);

// A variable that is set but empty counts as unset and gives the fallback.
std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return (value && *value) ? std::string(value) : fallback;
}

// True for files and folders alike, since class path entries and libraries can be either.
bool pathExists(const std::string& path) {
    struct stat st {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

// Splits on runs of white space and knows no quoting, so an option given this way cannot itself
// contain a space.
std::vector<std::string> splitWhiteSpace(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string word;
    while (in >> word) out.push_back(word);
    return out;
}

// One existing entry is enough. For "/x:/y" the loop tests "/x" (begin 0, end 2), then "/y" (begin
// 3, end 5), and stops when begin reaches 6. Empty entries, as in "/x::/y", count as not existing.
bool anyClassPathEntryExists(const std::string& classPath) {
    size_t begin = 0;
    while (begin <= classPath.size()) {
        size_t end = classPath.find(':', begin);
        if (end == std::string::npos) end = classPath.size();
        if (pathExists(classPath.substr(begin, end - begin))) return true;
        begin = end + 1;
    }
    return false;
}

#if defined(__SANITIZE_ADDRESS__)
void probeHandler(int, siginfo_t*, void*) {}

// The VM turns some faults into Java exceptions through its own SIGSEGV
// handler; when the sanitizer refuses to let go of the signal the first such
// fault would end the process, so the VM is not started at all.
bool canInstallSegvHandler() {
    struct sigaction previous {};
    struct sigaction probe {};
    struct sigaction now {};
    probe.sa_sigaction = probeHandler;
    probe.sa_flags = SA_SIGINFO;
    sigemptyset(&probe.sa_mask);
    if (sigaction(SIGSEGV, nullptr, &previous) != 0) return false;
    if (sigaction(SIGSEGV, &probe, nullptr) != 0) return false;
    // The handler is read back because a successful sigaction() does not prove the change took
    // effect: the sanitizer may ignore it and keep its own.
    bool installed = sigaction(SIGSEGV, nullptr, &now) == 0 && now.sa_sigaction == probeHandler;
    // The probe is in place only for the duration of the test; the former handler returns whatever
    // the result.
    sigaction(SIGSEGV, &previous, nullptr);
    return installed;
}
#else
bool canInstallSegvHandler() { return true; }
#endif

// Threads this runtime attached are detached when they end (the key's
// destructor runs at thread exit, never for the process's first thread).
pthread_key_t g_attachedKey;
// Several threads may attach at the same moment, and the key must be created once, before its
// first use.
pthread_once_t g_attachedKeyOnce = PTHREAD_ONCE_INIT;

void detachAtThreadExit(void* value) {
    if (auto* vm = static_cast<JavaVM*>(value)) vm->DetachCurrentThread();
}

void makeAttachedKey() { pthread_key_create(&g_attachedKey, detachAtThreadExit); }

void detachWhenThreadEnds(JavaVM* vm) {
    pthread_once(&g_attachedKeyOnce, makeAttachedKey);
    // The stored pointer does two jobs: a key's destructor runs only for a value that is not null,
    // and it receives that value as the VM to detach from.
    pthread_setspecific(g_attachedKey, vm);
}

// On Linux the first thread's ID equals the process ID.
bool isProcessMainThread() { return static_cast<pid_t>(::syscall(SYS_gettid)) == ::getpid(); }

}  // namespace

JvmRuntime& JvmRuntime::getInstance() {
    // Allocated and not deleted, so the runtime stays usable for threads and static destructors
    // that still run during process exit.
    static JvmRuntime* runtime = new JvmRuntime();
    return *runtime;
}

void JvmRuntime::setLibraryPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(_mutex);
    _libraryPath = path;
}

void JvmRuntime::setClassPath(const std::string& classPath) {
    std::lock_guard<std::mutex> lock(_mutex);
    _classPath = classPath;
}

void JvmRuntime::addOption(const std::string& option) {
    std::lock_guard<std::mutex> lock(_mutex);
    if (!option.empty()) _extraOptions.push_back(option);
}

bool JvmRuntime::isStarted() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _state == State::Running;
}

std::string JvmRuntime::getLoadedLibraryPath() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _loadedLibrary;
}

std::string JvmRuntime::getFailureReason() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _failure;
}

std::vector<std::string> JvmRuntime::candidateLibraryPaths() const {
    std::string chosen;
    {
        // The lock covers just the copy; environment and list are handled without it.
        std::lock_guard<std::mutex> lock(_mutex);
        chosen = _libraryPath;
    }
    if (chosen.empty()) chosen = envOr("VEVI_JVM_LIBRARY", "");
    if (!chosen.empty()) return {chosen};

    std::vector<std::string> out;
    // Keeps the first of equal paths. With JAVA_HOME set to /usr/lib/jvm/default-java, the fixed
    // default-java entry below is the same path and is not tried twice.
    auto add = [&out](const std::string& path) {
        if (path.empty()) return;
        for (const auto& known : out)
            if (known == path) return;
        out.push_back(path);
    };
    const std::string javaHome = envOr("JAVA_HOME", "");
    if (!javaHome.empty()) add(javaHome + "/lib/server/libjvm.so");
    add("/usr/lib/jvm/java-17-openjdk-amd64/lib/server/libjvm.so");
    add("/usr/lib/jvm/default-java/lib/server/libjvm.so");
    add(VEVI_BUILD_JVM_LIBRARY);
    return out;
}

std::string JvmRuntime::effectiveClassPath() const {
    std::string chosen;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        chosen = _classPath;
    }
    if (!chosen.empty()) return chosen;
    return envOr("VEVI_JAVA_CLASSPATH", VEVI_JAVA_CLASS_DIR);
}

JNIEnv* JvmRuntime::getEnv() {
    JavaVM* vm = getJavaVM();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // The thread is already attached, perhaps by other code, so no detach is arranged for it here.
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) {
        logOnce("jni.getEnv.version", "jni: GetEnv failed with " + std::to_string(status));
        return nullptr;
    }
    JavaVMAttachArgs args{};
    args.version = JNI_VERSION_1_6;
    args.name = const_cast<char*>("vevi-native");
    args.group = nullptr;
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), &args) != JNI_OK || !env) {
        logOnce("jni.getEnv.attach", "jni: AttachCurrentThread failed");
        return nullptr;
    }
    // Registered only after a successful attach, so that the thread's end undoes just what was
    // done here.
    detachWhenThreadEnds(vm);
    return env;
}

JavaVM* JvmRuntime::getJavaVM() {
    std::unique_lock<std::mutex> lock(_mutex);
    if (_state == State::Running) return _vm;
    if (_state == State::Unavailable) return nullptr;
    // Released before startMutex is taken. A waiting thread would otherwise hold _mutex while the
    // starting thread needs it to finish.
    lock.unlock();
    // Only one thread may attempt the start; the others wait for its outcome.
    static std::mutex startMutex;
    std::lock_guard<std::mutex> startLock(startMutex);
    lock.lock();
    // Another thread may have completed the attempt while this one waited, so the state is read
    // again before starting.
    if (_state != State::NotStarted) return _state == State::Running ? _vm : nullptr;
    // start() and fail() lock _mutex themselves, and a std::mutex cannot be locked twice by one
    // thread: calling start() with it held would deadlock.
    lock.unlock();
    start();
    lock.lock();
    return _state == State::Running ? _vm : nullptr;
}

// Ends the start attempt for good: getJavaVM() does not call start() again once the state is
// Unavailable.
void JvmRuntime::fail(const std::string& reason) {
    {
        std::lock_guard<std::mutex> lock(_mutex);
        _state = State::Unavailable;
        _failure = reason;
    }
    log("jni: JVM not available (%s); Java calls are dropped", reason.c_str());
}

bool JvmRuntime::start() {
    const std::string classPath = effectiveClassPath();
    if (classPath.empty()) {
        fail("no compiled Java classes: javac was missing at build time");
        return false;
    }
    if (!anyClassPathEntryExists(classPath)) {
        fail("class path " + classPath + " not found");
        return false;
    }
    if (!canInstallSegvHandler()) {
        fail("the address sanitizer keeps SIGSEGV; run with ASAN_OPTIONS=allow_user_segv_handler=1");
        return false;
    }

    void* library = nullptr;
    std::string loadedFrom;
    std::string errors;
    for (const auto& path : candidateLibraryPaths()) {
        // Discards an older error, so the text read after a failed dlopen() belongs to this path.
        dlerror();
        library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (library) {
            loadedFrom = path;
            break;
        }
        const char* why = dlerror();
        if (!errors.empty()) errors += "; ";
        errors += why ? why : (path + ": cannot be loaded");
    }
    if (!library) {
        fail("cannot load libjvm.so: " + (errors.empty() ? std::string("no candidate") : errors));
        return false;
    }
    // The library stays loaded for the life of the process, like the VM.
    auto createVm = reinterpret_cast<CreateJavaVmFn>(::dlsym(library, "JNI_CreateJavaVM"));
    auto createdVms = reinterpret_cast<GetCreatedJavaVmsFn>(::dlsym(library, "JNI_GetCreatedJavaVMs"));
    if (!createVm || !createdVms) {
        fail(loadedFrom + " has no JNI_CreateJavaVM");
        return false;
    }

    JavaVM* vm = nullptr;
    jsize existing = 0;
    // A process that already hosts a VM keeps it. The class path and options gathered here are
    // then not applied, because they take effect only at creation.
    if (createdVms(&vm, 1, &existing) == JNI_OK && existing > 0 && vm) {
        log("jni: using the JVM already running in this process");
    } else {
        std::vector<std::string> options = {
            "-Djava.class.path=" + classPath,
            "-Xrs",
            "-Xms8m",
            "-Xmx64m",
            "-Xss1m",
            "-XX:+UseSerialGC",
            "-XX:TieredStopAtLevel=1",
            "-XX:-UsePerfData",
            "-XX:+DisableAttachMechanism",
            "-XX:ErrorFile=/tmp/vevi_jvm_error_%p.log",
            "-Dfile.encoding=UTF-8",
        };
        std::vector<std::string> extra;
        {
            std::lock_guard<std::mutex> lock(_mutex);
            extra = _extraOptions;
        }
        for (auto& option : splitWhiteSpace(envOr("VEVI_JVM_OPTIONS", ""))) extra.push_back(option);
        // Added after the built-in options, with those from the environment last. HotSpot takes
        // the last of repeated settings, so -Xmx128m in VEVI_JVM_OPTIONS overrides the -Xmx64m
        // above.
        options.insert(options.end(), extra.begin(), extra.end());

        std::vector<JavaVMOption> vmOptions(options.size());
        for (size_t i = 0; i < options.size(); ++i) {
            // Points into the strings of options, so that vector must not change from here until
            // createVm returns.
            vmOptions[i].optionString = const_cast<char*>(options[i].c_str());
            vmOptions[i].extraInfo = nullptr;
        }
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(vmOptions.size());
        args.options = vmOptions.data();
        // Lets the VM skip -X options it does not know instead of refusing to start.
        args.ignoreUnrecognized = JNI_TRUE;

        JNIEnv* env = nullptr;
        jint result = createVm(&vm, reinterpret_cast<void**>(&env), &args);
        if (result != JNI_OK || !vm) {
            fail("JNI_CreateJavaVM failed with " + std::to_string(result) + " (" + loadedFrom + ")");
            return false;
        }
        log("jni: JVM started from %s, class path %s", loadedFrom.c_str(), classPath.c_str());
        // The starting thread is attached by the start itself.
        if (!isProcessMainThread()) detachWhenThreadEnds(vm);
    }

    {
        // Stored together under the lock, so a thread that sees Running also sees the VM pointer.
        std::lock_guard<std::mutex> lock(_mutex);
        _vm = vm;
        _loadedLibrary = loadedFrom;
        _state = State::Running;
    }
    return true;
}

}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// Leak checking in a process that hosts the VM: scanning thread-local storage
// faults on the VM's threads. Only programs that link the VM get this; the
// suppressions for the VM's own allocations are in SanitizerDefaults.cpp.
extern "C" const char* __lsan_default_options() { return "use_tls=0:print_suppressions=0"; }
#endif
