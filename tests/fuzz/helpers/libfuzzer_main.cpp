// The libFuzzer entry of one target; GM_FUZZ_ENTRY names which (see
// standalone/CMakeLists.txt). Not part of the default test build.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::GM_FUZZ_ENTRY(data, size);
}
