/*
 * Remembers whether standard output was open at the start, and turns each failed write into a
 * reason in words. guard_streams has to run before other files are opened, or one of them may
 * already hold a standard number.
 */
#include "app/standard_output.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace holdout {

namespace {

// Reads only the descriptor's flags; an error other than EBADF still counts as open.
bool is_open(int fd) {
    return ::fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

}  // namespace

StandardOutput StandardOutput::guard_streams() {
    // Asked before the loop, which makes a closed descriptor look open.
    bool output_open = is_open(STDOUT_FILENO);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (is_open(fd)) continue;
        // open() takes the lowest free number, which is `fd` itself.
        int null = ::open("/dev/null", O_RDWR);
        if (null >= 0 && null != fd) ::close(null);
    }
    return StandardOutput(output_open);
}

bool StandardOutput::write_line(std::string_view text, std::string* error) const {
    if (!open_) {
        *error = "standard output is closed";
        return false;
    }
    // Cleared so that an older error is not reported as the cause.
    errno = 0;
    bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size() &&
                   std::fputc('\n', stdout) != EOF && std::fflush(stdout) == 0;
    if (written) return true;
    *error = errno ? std::strerror(errno) : "the write failed";
    return false;
}

}  // namespace holdout
