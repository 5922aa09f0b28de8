// Prints how every vehicle answers a tap of a steering key at its top speed,
// on dirt and on snow: the table in docs/handling.md.
//   build/default/bench/response_table > table.md
#include <iostream>

#include "app/tools/tap_response.h"

int main() {
    app::print_response_table(std::cout);
    return 0;
}
