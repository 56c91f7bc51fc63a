/*
 * Calls malloc_trim where __GLIBC__ is defined and does nothing otherwise.
 */
#include "platform/memory/free_memory.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

void giveBackFreeMemory()
{
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}
