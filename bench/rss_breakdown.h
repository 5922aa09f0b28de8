#pragma once

// Where the process's resident memory lies, by mapping (/proc/self/smaps),
// and how much of the allocator's memory is in use: tells the software
// driver's code pages and its own maps from the heap, and a heap that holds
// freed memory from one that holds live blocks.
#include <malloc.h>

#include <fstream>
#include <sstream>
#include <string>

namespace bench {

struct RssBreakdown {
    double heap_mb = 0.0;         // [heap]: the main thread's malloc arena
    double anon_mb = 0.0;         // unnamed maps: other threads' arenas, large blocks, the driver's
    double llvm_code_mb = 0.0;    // libLLVM's pages (the driver's compiler), shared but counted
    double other_files_mb = 0.0;  // every other file mapped (libraries, the driver, fonts)
    double other_mb = 0.0;        // stacks and the kernel's own ([stack], [vdso], ...)
    double malloc_in_use_mb = 0.0;  // live blocks of every arena and the mapped blocks
    double malloc_free_mb = 0.0;    // freed but kept by the arenas (resident or not)

    double total_mb() const { return heap_mb + anon_mb + llvm_code_mb + other_files_mb + other_mb; }
};

inline RssBreakdown rss_breakdown() {
    RssBreakdown b;
    std::ifstream in("/proc/self/smaps");
    std::string line;
    double* into = &b.other_mb;
    while (std::getline(in, line)) {
        if (line.empty()) {
            continue;
        }
        // A mapping's header starts with its address range ("5600-5700 r-xp ...");
        // its fields ("Rss:   12 kB") start with a capital and end the key with ':'.
        const std::size_t colon = line.find(':');
        const std::size_t space = line.find(' ');
        if (colon != std::string::npos && colon < space) {
            if (line.compare(0, 4, "Rss:") == 0) {
                std::istringstream fields(line.substr(4));
                double kb = 0.0;
                fields >> kb;
                *into += kb / 1024.0;
            }
            continue;
        }
        std::istringstream header(line);
        std::string range, perms, offset, device, inode, name;
        header >> range >> perms >> offset >> device >> inode;
        std::getline(header >> std::ws, name);
        if (name == "[heap]") {
            into = &b.heap_mb;
        } else if (name.empty()) {
            into = &b.anon_mb;
        } else if (name.find("libLLVM") != std::string::npos) {
            into = &b.llvm_code_mb;
        } else if (name[0] == '[') {
            into = &b.other_mb;
        } else {
            into = &b.other_files_mb;
        }
    }
    const struct mallinfo2 m = mallinfo2();
    b.malloc_in_use_mb = static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
    b.malloc_free_mb = static_cast<double>(m.fordblks) / (1024.0 * 1024.0);
    return b;
}

}  // namespace bench
