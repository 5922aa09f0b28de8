/*
 * Reads and replaces whole files in one directory, checking each name before it touches the disk.
 * A write goes through a synced temporary file and a rename, and the steps must stay in that
 * order: the old file remains in place until the rename succeeds, and a failure before that
 * removes the temporary.
 */
#include "engine/store/directory_shelf.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Writes every byte and flushes it to the disk before the rename, so the
// renamed file is never a truncated one after a power cut.
bool write_all_synced(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    // One write may take only part of the bytes, so the loop goes on from where the last one
    // stopped; an interrupted call wrote nothing and is simply repeated.
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            ok = false;
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    // The close comes first in the expression so that the descriptor is closed even when an
    // earlier step failed.
    ok = (::close(fd) == 0) && ok;
    return ok;
}

}  // namespace

std::optional<std::string> DirectoryShelf::read(std::string_view name) const {
    if (!valid_name(name)) {
        return std::nullopt;
    }
    std::ifstream in(dir_ / std::string(name), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // An empty file inserts no characters and sets failbit on s, but that is not checked, so it
    // reads as an empty string and not as nullopt.
    std::ostringstream s;
    s << in.rdbuf();
    if (in.bad()) {
        return std::nullopt;
    }
    return std::move(s).str();
}

bool DirectoryShelf::write(std::string_view name, std::string_view bytes) {
    if (!valid_name(name)) {
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    const std::filesystem::path target = dir_ / std::string(name);
    std::filesystem::path temp = target;
    // Staying in the same directory keeps the rename within one file system.
    temp += ".writing";
    if (!write_all_synced(temp, bytes)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename itself is only durable once the directory is flushed.
    const int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace engine
