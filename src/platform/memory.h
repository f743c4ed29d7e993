#pragma once

// How the program's heap gives memory back. Does nothing where the C
// library offers no way to.
namespace Memory {
// Gives memory that the program has freed back to the system. A big load
// (thousands of records built, their temporaries freed) leaves the heap
// full of free holes that still count as the program's resident memory;
// after such an operation this returns them.
void releaseFreed();
// The program works on one thread; the few threads Qt starts (painting
// helpers, the display's events, D-Bus) allocate little, and share the
// one heap instead of each holding a heap of its own. Called first
// thing, before any thread starts.
void shareOneHeap();
} // namespace Memory
