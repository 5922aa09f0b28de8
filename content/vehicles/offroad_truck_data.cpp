// The truck's tuning file, built into the executable so the game finds it
// wherever it runs (an installed copy, a CI runner, a test binary) without a
// path to the source tree. The assembler includes the file through the
// project's include directory (the compiler hands -I on to it).
//
// The compiler's dependency scan does not see the file, so after editing
// content/data/offroad_truck.json rebuild this source (touch it). The test
// OffroadTruckData.EmbeddedCopyMatchesTheSourceFile fails while the copy is
// stale.
#include <string_view>

#include "content/vehicles/offroad_truck_settings.h"

extern "C" const char gm_offroad_truck_json_begin[];
extern "C" const char gm_offroad_truck_json_end[];

asm(R"(
    .section .rodata
    .balign 1
    .global gm_offroad_truck_json_begin
    .hidden gm_offroad_truck_json_begin
gm_offroad_truck_json_begin:
    .incbin "content/data/offroad_truck.json"
    .global gm_offroad_truck_json_end
    .hidden gm_offroad_truck_json_end
gm_offroad_truck_json_end:
    .byte 0
    .previous
)");

namespace content {

std::string_view offroad_truck_data() {
    return std::string_view(
        gm_offroad_truck_json_begin,
        static_cast<std::size_t>(gm_offroad_truck_json_end - gm_offroad_truck_json_begin));
}

}  // namespace content
