// The fuzzers' AddressSanitizer defaults. Recording the call stack of every allocation, for the
// report of a use after free, costs a fifth of an input that makes toys' commands or the firmware
// engine's steps; a crash found is reproduced with ASAN_OPTIONS=malloc_context_size=30 to see
// where its memory came from and went.
// Nor does it paint every new allocation (up to 4 KiB of it) with a marker byte: the painting
// finds nothing by itself, and the records' inputs, whose hash tables allocate a few KiB each, spent
// more than a quarter of their time in it.
extern "C" const char* __asan_default_options()
{
    return "malloc_context_size=0:max_malloc_fill_size=0";
}
