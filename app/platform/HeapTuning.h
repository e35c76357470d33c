#pragma once

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace kuldar {

// How the process's heap gives memory back to the system. A scrolled list makes and lets go of
// pictures of a few hundred kilobytes to a few megabytes at every frame (its cards', its layers',
// the window's). Until the C library has seen a picture that size let go, it maps each one
// anew from the system and hands it back at once, so the first screenfuls a list scrolls cost
// their pictures' pages again and again (a thousand page faults, 10 to 20 ms, a frame). These are
// the limits it settles on by itself after that, set from the start of the process: pictures
// under 4 MB come from the heap, and up to 8 MB let go at its top is kept for the next ones.
// Called first thing in main(), before any thread starts.
class HeapTuning {
public:
    static void apply() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, 4 << 20);
        mallopt(M_TRIM_THRESHOLD, 8 << 20);
#endif
    }
};

}  // namespace kuldar
