#ifndef GLIMM_GUARD_GLIMM_H
#define GLIMM_GUARD_GLIMM_H
/* The exports of libGlimm.so. The programs never link against the library;
   they look these names up after loading it and call them through the
   pointer types below. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/** Answers the programs' challenge: the argument XOR a 16-bit constant. */
typedef int32_t (*GLCheckFunction)(int32_t challenge);
/** Swallows Print Screen desktop-wide; returns a hook handle, null on failure. */
typedef void* (*GLHookFunction)(void);
/** Removes the hook; nonzero when one was removed. */
typedef int (*GLUnhookFunction)(void);

#ifdef __cplusplus
}
#endif

#endif
