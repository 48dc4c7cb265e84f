/* Forced in front of every source of the rules library and its users (see
 * sources.cmake), so that it precedes any RapidJSON header.
 *
 * RapidJSON checks its preconditions (a member read on a non-object, GetInt
 * on a string, an index out of range) with RAPIDJSON_ASSERT, which defaults
 * to assert() and vanishes under NDEBUG, leaving undefined behaviour. Here a
 * failed check always stops the process with a message, so a test or a
 * fuzzer finds any read that skipped the checked accessors of JsonUtil.
 *
 * Plain C declarations only: this header is forced into C sources too, and
 * includes no system header so it cannot disturb feature-test macros. */
#ifndef VEVI_PLATFORM_RAPIDJSONCONFIG_H
#define VEVI_PLATFORM_RAPIDJSONCONFIG_H

#ifdef __cplusplus
extern "C" {
#endif

/* Prints the failed condition with its place to stderr and aborts. */
__attribute__((noreturn)) void veviRapidJsonAssertFailed(const char* condition, const char* file,
                                                         int line);

#ifdef __cplusplus
}
#endif

#ifndef RAPIDJSON_ASSERT
#define RAPIDJSON_ASSERT(x) \
    ((x) ? (void)0 : veviRapidJsonAssertFailed(#x, __FILE__, __LINE__))
#endif

#endif
