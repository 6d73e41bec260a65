#pragma once
// The heap on transparent huge pages. An analysed project lives in some
// hundred megabytes of small objects; on 4 KB pages every first touch of a
// page costs a fault, on 2 MB pages one in 512 does. The C library puts its
// heap on huge pages only when its tunable glibc.malloc.hugetlb=1 is set in
// GLIBC_TUNABLES, which it reads once, at start. So the program starts
// itself once more with the tunable added; the second start puts the
// environment back as it was, so that programs it starts do not inherit it.

// Call first thing in main, before anything else reads argv. Returns in the
// process that goes on: the second start, or the first when huge pages are
// not available (the system's setting is "never"), when ZV_NO_HUGEPAGES is
// set, or when starting again fails.
void StartWithHeapOnHugePages(char** argv);

// True in a process that StartWithHeapOnHugePages started again.
bool HeapOnHugePages();
