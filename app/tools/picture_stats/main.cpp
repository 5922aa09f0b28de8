// gravelmoor-picture-stats FILE.png ...: prints how readable each
// screenshot is (mean brightness, that of its lower half, edge contrast and
// the share of strong edges), so a change to a course's look can be
// measured as well as looked at.
#include <cstdio>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/render/picture_stats.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FILE.png ...\n", argv[0]);
        return 2;
    }
    int failures = 0;
    std::printf("%-40s %6s %6s %6s %7s\n", "picture", "mean", "lower", "edge", "strong");
    for (int i = 1; i < argc; ++i) {
        int w = 0;
        int h = 0;
        int channels = 0;
        unsigned char* pixels = stbi_load(argv[i], &w, &h, &channels, 4);
        if (!pixels) {
            std::fprintf(stderr, "%s: cannot read: %s\n", argv[i], stbi_failure_reason());
            ++failures;
            continue;
        }
        const std::vector<std::uint8_t> rgba(
            pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
        stbi_image_free(pixels);
        const engine::PictureStats s = engine::measure_picture(w, h, rgba);
        std::printf("%-40s %6.1f %6.1f %6.2f %6.1f%%\n", argv[i], static_cast<double>(s.mean),
                    static_cast<double>(s.lower_mean), static_cast<double>(s.edge_contrast),
                    static_cast<double>(s.strong_edges) * 100.0);
    }
    return failures == 0 ? 0 : 1;
}
