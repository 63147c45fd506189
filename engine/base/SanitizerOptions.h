#pragma once
// Included once by each program of the sanitizer and fuzz builds (the game, the tests, the fuzz
// targets): every UndefinedBehaviorSanitizer report ends the program, except the known ones the
// suppression file lists by file.
#ifdef BB_UBSAN_SUPPRESSIONS
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" BB_UBSAN_SUPPRESSIONS;
}
#endif
