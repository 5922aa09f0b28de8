#pragma once

#include <deque>
#include <string>

namespace engine {
class VirtualPad;
}

namespace app {

// What the pad tool (gravelmoor-pad) does to its virtual controller, one
// command a line, as a person types them at the terminal or a file piped
// in plays them:
//
//   press BUTTON [SECONDS]   hold it that long (0.15 s unless given), then let go;
//                            the next command waits for the release
//   hold BUTTON | release BUTTON
//   axis AXIS VALUE          lx ly rx ry (-1..1, y up) or lt rt (0..1)
//   wait SECONDS             the next command waits that long
//   rest                     every button and axis back at rest
//   quit                     close the game
//
// BUTTON: a b x y back start lb rb ls rs up down left right lt rt. A line
// it cannot read is refused with the reason and changes nothing; `#`
// starts a comment.
class PadFeed {
  public:
    // Queues a line; false with `error` set when it cannot be read.
    bool add_line(const std::string& line, std::string& error);
    // Carries out what is due at `now` (seconds, any steady clock).
    void advance(double now, engine::VirtualPad& pad);
    bool quit_requested() const { return quit_; }
    bool idle() const { return queue_.empty() && releases_.empty(); }

  private:
    struct Step {
        enum class Kind { hold, release, axis, wait, rest, quit } kind;
        int code = 0;  // an engine key code, or the axis
        float value = 0.0f;
    };
    struct Release {
        double at;
        int code;
    };
    std::deque<Step> queue_;
    std::deque<Release> releases_;
    double wait_until_ = -1.0;
    bool quit_ = false;
};

}  // namespace app
