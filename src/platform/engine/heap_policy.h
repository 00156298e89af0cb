#pragma once
// How the C library's allocator gives memory back to the system, set once at start.

namespace holdout {

// Keeps freed heap memory for the next allocations instead of returning it to the system at
// once. Call it before the window opens. Does nothing where the allocator has no such setting.
void keep_freed_heap_for_reuse();

}  // namespace holdout
