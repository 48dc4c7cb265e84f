// Host names are never looked up while fuzzing. Inputs carry arbitrary URLs;
// a lookup would send queries to the machine's resolver, take as long as it
// does, and leave the system resolver's per-thread buffers behind, which the
// leak checker reports. Numeric hosts (127.0.0.1) still resolve, so the HTTP
// client's connect and failure paths run as before.
#include <dlfcn.h>
#include <netdb.h>

extern "C" int getaddrinfo(const char* node, const char* service, const struct addrinfo* hints,
                           struct addrinfo** res) {
    using Resolve = int (*)(const char*, const char*, const struct addrinfo*, struct addrinfo**);
    static const Resolve next = reinterpret_cast<Resolve>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (next == nullptr) return EAI_FAIL;
    struct addrinfo numeric {};
    if (hints != nullptr) {
        numeric = *hints;
    } else {
        numeric.ai_family = AF_UNSPEC;
    }
    numeric.ai_flags |= AI_NUMERICHOST;
    return next(node, service, &numeric, res);
}
