/*
 * Checks what a StandardOutput reports when a line can and cannot be written, by giving a forked
 * child a standard output that is a pipe, closed or full. The child sends its verdict back through
 * a second pipe, so the result does not depend on the stream under test. The parent drains both
 * pipes, reaps the child and packs the findings into a Written, which the table of cases is
 * compared with.
 */
#include "app/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace holdout {
namespace {

enum class Stdout { Pipe, Closed, Full };

struct Written {
    bool ok = false;
    std::string error;   // why the write failed
    std::string output;  // what reached the pipe
};

// In a child process whose standard output is `kind`, guards the streams, opens a file the way
// the game opens its data, and writes one line.
Written write_in_child(Stdout kind) {
    int report[2], out[2];
    EXPECT_EQ(::pipe(report), 0);
    EXPECT_EQ(::pipe(out), 0);
    // Text still buffered here would be copied into the child by the fork and could come out
    // through its pipe ahead of the line.
    std::fflush(stdout);
    pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        ::close(out[0]);
        if (kind == Stdout::Pipe) ::dup2(out[1], STDOUT_FILENO);
        if (kind == Stdout::Closed) ::close(STDOUT_FILENO);
        // Linux answers a write to /dev/full with ENOSPC, which stands in for a full disk.
        if (kind == Stdout::Full) ::dup2(::open("/dev/full", O_WRONLY), STDOUT_FILENO);
        ::close(out[1]);
        // Must run before the open below: open takes the lowest free descriptor, which is 1 when
        // standard output is closed.
        StandardOutput output = StandardOutput::guard_streams();
        int data = ::open("/dev/null", O_WRONLY);
        std::string error;
        // If the data file did land on descriptor 1, nothing is written and the error stays empty,
        // so the closed case fails on its message.
        bool ok = data != STDOUT_FILENO && output.write_line("{\"total_coins\":10}", &error);
        std::string line = (ok ? "ok " : "failed ") + error;
        ssize_t sent = ::write(report[1], line.data(), line.size());
        ::_exit(sent == static_cast<ssize_t>(line.size()) ? 0 : 3);
    }
    ::close(report[1]);
    ::close(out[1]);
    // Reads until end of file, which comes once no process holds the write end; hence the parent
    // closes its own copies first.
    auto drain = [](int fd) {
        std::string text;
        char buffer[256];
        for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(fd);
        return text;
    };
    std::string line = drain(report[0]);
    Written written;
    written.output = drain(out[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    written.ok = line.rfind("ok ", 0) == 0;
    // Cuts after the first space: "failed No space left on device" leaves the system's message,
    // and "ok " leaves "".
    written.error = line.substr(line.find(' ') + 1);
    return written;
}

TEST(StandardOutput, AFailedWriteSaysWhy) {
    struct Case {
        Stdout kind;
        bool ok;
        const char* error;
        const char* output;
    };
    const Case cases[] = {
        {Stdout::Pipe, true, "", "{\"total_coins\":10}\n"},
        {Stdout::Closed, false, "standard output is closed", ""},
        {Stdout::Full, false, "No space left on device", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Written written = write_in_child(c.kind);
        EXPECT_EQ(written.ok, c.ok);
        EXPECT_EQ(written.error, c.error);
        EXPECT_EQ(written.output, c.output);
    }
}

}  // namespace
}  // namespace holdout
