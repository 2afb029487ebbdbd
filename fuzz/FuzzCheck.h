#pragma once

#include <cstdio>
#include <cstdlib>

// A property that must hold for every input: when it does not, the run stops here and
// libFuzzer keeps the input that broke it.
inline void fuzzCheck(bool holds, const char *what)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}
