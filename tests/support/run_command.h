#pragma once

#include <filesystem>
#include <string>

namespace test {

// What a command run through the shell came to.
struct CommandRun {
    int exit_code = -1;  // -1 when it did not exit by itself (a signal)
    std::string output;  // its standard output, as the command redirects it
};

// Runs `command` with /bin/sh and waits for it, gathering what it writes to
// its standard output.
CommandRun run_command(const std::string& command);

// A folder of the test's own under the temporary folder, named after `stem`
// and this process, emptied at the start and removed when it goes.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& stem);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace test
