// Sanitizer suppressions for every program that links the engine. They
// sit in one object (kept in the link by Log.cpp) because the run-time reads
// each hook once per process; two definitions would not link.

#include "engine/base/SanitizerDefaults.h"

namespace engine {
int sanitizerDefaultsAnchor() { return 0; }
}  // namespace engine

#if defined(__SANITIZE_ADDRESS__)
// The embedded VM's own allocations live until exit, and without the
// thread-local scan (turned off where the VM is linked, see JvmRuntime.cpp)
// dlerror()'s per-thread message buffer looks leaked. fontconfig keeps a few
// patterns of its font matching for the life of the process without a pointer
// the leak checker can see.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n"
           "leak:_dlerror_run\n"
           "leak:libfontconfig.so\n";
}
#endif

#if defined(__SANITIZE_THREAD__)
// The VM's own synchronisation is invisible to the thread sanitizer (it is not
// instrumented), so what it does, including the copies in and out of Java
// arrays, is left out.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libjvm.so\n"
           "race:libjvm.so\n";
}
#endif
