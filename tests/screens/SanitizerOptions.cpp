// Mesa's software GL driver keeps a few small allocations until the process ends, which the leak
// checker cannot tell from ours; the GL tests run with leak checking off (every other test
// executable keeps it on).
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
