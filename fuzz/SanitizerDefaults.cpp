// The fuzzers' AddressSanitizer defaults. Recording the call stack of every allocation, for the
// report of a use after free, costs a fifth of an input that makes toys' commands or the firmware
// engine's steps; a crash found is reproduced with ASAN_OPTIONS=malloc_context_size=30 to see
// where its memory came from and went.
// Nor does it paint every new allocation (up to 4 KiB of it) with a marker byte: the painting
// finds nothing by itself, and the records' inputs, whose tables allocate a few KiB each, spent
// more than a quarter of their time in it.
// Freed memory is held back from reuse for 16 MB of later frees rather than 256: one input
// allocates far less than that (the largest archive a target unpacks is 1 MB), so a use after
// free within an input is still caught, while an allocation is no longer served from pages never
// touched (half of a records input went to page faults and the allocator filling new pages).
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0:max_malloc_fill_size=0:quarantine_size_mb=16";
}
