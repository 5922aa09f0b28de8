// Prints how every vehicle meets a course wall of each height at a bend's
// speeds and angles: over it ("over"), rolled ("roll") or turned back ("back"),
// with how high its middle rose. The table in docs/handling.md.
//   build/default/bench/wall_table [HEIGHT/THICKNESS ...] > walls.md
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/tools/wall_hit.h"
#include "content/vehicles/vehicle_catalogue.h"

int main(int argc, char** argv) {
    // Walls as HEIGHT/THICKNESS in metres.
    std::vector<std::pair<float, float>> walls;
    for (int i = 1; i < argc; ++i) {
        char* rest = nullptr;
        const float h = std::strtof(argv[i], &rest);
        const float t = rest && *rest == '/' ? std::strtof(rest + 1, nullptr) : 0.5f;
        walls.emplace_back(h, t);
    }
    if (walls.empty()) {
        walls = {{0.7f, 0.5f}, {1.3f, 1.5f}};
    }
    const float speeds[] = {15.0f, 24.0f};
    const float angles[] = {10.0f, 25.0f, 45.0f};
    std::printf("| vehicle | wall high x thick m |");
    for (const float s : speeds) {
        for (const float a : angles) {
            std::printf(" %.0f m/s at %.0f deg |", static_cast<double>(s), static_cast<double>(a));
        }
    }
    std::printf("\n|---|---|");
    for (std::size_t i = 0; i < std::size(speeds) * std::size(angles); ++i) {
        std::printf("---|");
    }
    std::printf("\n");
    for (int n = 1; n <= content::k_vehicle_count; ++n) {
        for (const auto& [h, t] : walls) {
            std::printf(
                "| %s | %.1f x %.1f |",
                std::string(content::k_vehicles[static_cast<std::size_t>(n - 1)].display_name)
                    .c_str(),
                static_cast<double>(h), static_cast<double>(t));
            for (const float s : speeds) {
                for (const float a : angles) {
                    const app::WallHit w = app::measure_wall_hit(n, s, a, h, t);
                    std::printf(" %s %.1f m |",
                                w.crossed  ? "over"
                                : w.rolled ? "roll"
                                           : "back",
                                static_cast<double>(w.peak_height));
                }
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
