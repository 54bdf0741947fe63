/* Stand-in guard libraries for the binding tests. Each build leaves out an
   export, answers the handshake wrongly or fails to hook, and records what
   the binding did to it (load, calls, unload) in the file named by
   GLIMM_FAKE_GUARD_LOG. */

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#define EXPORT __attribute__((visibility("default")))

static void Record(const char* what) {
    const char* path = getenv("GLIMM_FAKE_GUARD_LOG");
    if (path == NULL || *path == '\0')
        return;
    FILE* log = fopen(path, "a");
    if (log == NULL)
        return;
    fprintf(log, "%s\n", what);
    fclose(log);
}

__attribute__((constructor)) static void OnLoad(void) {
    Record("load");
}

__attribute__((destructor)) static void OnUnload(void) {
    Record("unload");
}

#ifndef FAKE_OMIT_CHECK
EXPORT int32_t GLCheck(int32_t challenge) {
    Record("check");
    return (int32_t)((uint32_t)(challenge ^ FAKE_CONSTANT) | (uint32_t)FAKE_HIGH_BITS);
}
#endif

static int hooked = 0;

EXPORT void* GLHook(void) {
    Record("hook");
#ifdef FAKE_HOOK_FAILS
    return NULL;
#else
    hooked = 1;
    return &hooked;
#endif
}

#ifndef FAKE_OMIT_UNHOOK
EXPORT int GLUnhook(void) {
    Record("unhook");
    const int was = hooked;
    hooked = 0;
    return was;
}
#endif
