// gravelmoor-pad: the game in its window with a virtual game controller fed
// from standard input, for playing and checking the game by controller on
// a machine without one (Xvfb included). A development tool, built beside
// the game and never installed: the game itself has no way in for it.
//
//   xvfb-run -a build/default/app/gravelmoor-pad [game options]
//   then type, one a line:  press a | hold rt | axis lx -1 | wait 2 | quit
//   or pipe a file of them: gravelmoor-pad --scene Mainmenu < moves.txt
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/tools/pad_feed.h"
#include "app/window/windowed_game.h"
#include "engine/log/log.h"
#include "engine/platform/virtual_pad.h"

namespace {

// The whole lines standard input holds now, without waiting for more.
class LineReader {
  public:
    template <typename F>
    void drain(F&& each_line) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        while (!closed_ && poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) != 0) {
            char buf[512];
            const ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
            if (n <= 0) {
                closed_ = true;  // a file piped in has played out; the game goes on
                break;
            }
            pending_.append(buf, static_cast<std::size_t>(n));
        }
        for (std::size_t nl; (nl = pending_.find('\n')) != std::string::npos;) {
            each_line(pending_.substr(0, nl));
            pending_.erase(0, nl + 1);
        }
    }

  private:
    std::string pending_;
    bool closed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    app::Options options;
    if (auto error = app::parse_options(args, options)) {
        std::cerr << "gravelmoor-pad: " << *error << "\n\n" << app::usage();
        return 2;
    }
    if (options.help || options.headless || !options.script.empty()) {
        std::cout << "gravelmoor-pad takes the window's options of gravelmoor and reads pad\n"
                     "commands from standard input, one a line:\n"
                     "  press BUTTON [SECONDS] | hold BUTTON | release BUTTON\n"
                     "  axis lx|ly|rx|ry|lt|rt VALUE | wait SECONDS | rest | quit\n"
                     "  BUTTON: a b x y back start lb rb ls rs up down left right lt rt\n";
        return options.help ? 0 : 2;
    }
    engine::log().set_stderr_level(options.verbose ? engine::LogLevel::info
                                                   : engine::LogLevel::warning);
    std::unique_ptr<engine::VirtualPad> pad;
    app::PadFeed feed;
    LineReader input;
    const auto started = std::chrono::steady_clock::now();
    const int code = app::run_windowed(options, [&](app::WindowedGame&) {
        if (!pad) {
            std::string error;
            pad = engine::VirtualPad::attach(error);
            if (!pad) {
                std::cerr << "gravelmoor-pad: " << error << "\n";
                return false;
            }
            std::cout << "gravelmoor-pad: a virtual controller is attached; type pad commands"
                      << std::endl;
        }
        input.drain([&](const std::string& line) {
            std::string error;
            if (!feed.add_line(line, error)) {
                std::cerr << "gravelmoor-pad: " << error << "\n";
            }
        });
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        feed.advance(now, *pad);
        return !feed.quit_requested();
    });
    return code;
}
