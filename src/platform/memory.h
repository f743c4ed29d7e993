#pragma once

// Gives memory that the program has freed back to the system. A big load
// (thousands of records built, their temporaries freed) leaves the heap
// full of free holes that still count as the program's resident memory;
// after such an operation this returns them. Does nothing where the C
// library offers no way to.
namespace Memory {
void releaseFreed();
}
