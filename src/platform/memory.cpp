#include "platform/memory.h"

#include <cstdlib> // defines __GLIBC__ on systems with the GNU C library
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Memory {

void shareOneHeap()
{
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void releaseFreed()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

} // namespace Memory
