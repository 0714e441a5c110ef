#include "Platform_Memory.h"

#include <malloc.h>
#include <sys/mman.h>

bool HasMemoryRoom(qint64 bytes)
{
    if (bytes <= 0)
        return true;
    // Address space only, never touched: it counts against the limit but
    // costs no memory.
    void *room = ::mmap(nullptr, size_t(bytes), PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, size_t(bytes));
    return true;
}

void LimitAllocationArenas(int arenas)
{
    ::mallopt(M_ARENA_MAX, arenas);
}
