/*
 * Forks a Python child whose standard input and output are pipes to the test process. The child
 * prints its port as its first line, and the constructor waits for that line, so the port is known
 * once construction ends. A port of 0 means the server did not start, so check running() before
 * building addresses with url(). The input pipe stays open for the object's lifetime.
 */
#pragma once
// Runs tests/tools/web_test_server.py on a free loopback port for as long as it lives.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace holdout::test {

class WebTestServer {
  public:
    // `root` is the folder served under /files/.
    explicit WebTestServer(const std::filesystem::path& root = std::filesystem::temp_directory_path()) {
        int to_server[2], from_server[2];
        if (pipe(to_server) != 0 || pipe(from_server) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_server[0], 0);
            dup2(from_server[1], 1);
            close(to_server[1]);
            close(from_server[0]);
            const std::string script = std::string(HOLDOUT_TEST_TOOLS) + "/web_test_server.py";
            const std::string root_text = root.string();
            execlp("python3", "python3", script.c_str(), "--root", root_text.c_str(), nullptr);
            // Reached only when python3 could not be started. _exit skips the exit handlers and
            // buffered output that the child copied from the test process.
            _exit(127);
        }
        close(to_server[0]);
        // The parent gives up its copy of the write end; otherwise read_port would not see the end
        // of the pipe when the child dies early.
        close(from_server[1]);
        input_ = to_server[1];
        port_ = read_port(from_server[0]);
        close(from_server[0]);
    }
    ~WebTestServer() {
        if (input_ >= 0) close(input_);  // the server stops when its input closes
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    WebTestServer(const WebTestServer&) = delete;
    WebTestServer& operator=(const WebTestServer&) = delete;

    bool running() const { return port_ > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    // Reads byte by byte up to the newline, waiting up to ten seconds for each byte. A timeout or
    // closed pipe ends the line, and an empty line gives 0.
    static int read_port(int fd) {
        std::string line;
        char c = 0;
        pollfd waiting{fd, POLLIN, 0};
        while (poll(&waiting, 1, 10'000) > 0 && read(fd, &c, 1) == 1 && c != '\n') line += c;
        return line.empty() ? 0 : std::stoi(line);
    }

    pid_t pid_ = -1;
    int input_ = -1;
    int port_ = 0;
};

}  // namespace holdout::test
