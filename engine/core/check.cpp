#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void check_failed(const char* file, int line, const char* condition, const char* message) {
    // Straight to stderr, unbuffered: the log may be what is broken.
    std::fprintf(stderr, "%s:%d: %s (check failed: %s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine::detail
