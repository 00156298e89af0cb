#include "platform/engine/heap_policy.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace holdout {

namespace {
// glibc hands the free top of its heap back to the system once it exceeds a threshold that it
// raises only to twice the largest mapped block freed so far: a few megabytes. A frame whose GL
// driver then needs its command memory again touches fresh pages, about 1,300 page faults and
// 3 to 4 ms on the software rasteriser, in one frame of fifty or so. With these limits freed
// memory stays in the heap (peak resident memory in a level measured the same as without).
constexpr int kKeptFreeBytes = 64 << 20;
// Fixing the trim threshold also fixes this one at its default, 128 KB, which would map and unmap
// every larger block afresh; blocks under 4 MB come from the heap instead.
constexpr int kMappedFromBytes = 4 << 20;
}  // namespace

void keep_freed_heap_for_reuse() {
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

}  // namespace holdout
