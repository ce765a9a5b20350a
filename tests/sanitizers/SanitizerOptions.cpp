// The sanitizer runtimes ask the program for its default options before
// main(). Built into every sanitized test program, so that ctest, test
// discovery and a developer's own run all use the same ones. Leak checking
// stays on: nothing the toolkit's base library keeps at exit shows as a leak.

// A stack for every finding, so that a failed ctest entry says where.
extern "C" __attribute__((used, visibility("default"))) const char* __ubsan_default_options()
{
    return "print_stacktrace=1";
}
