#pragma once
// The promotion site of tests/fixtures/promo_site served in the test's own process on a free
// loopback port, for as long as the object lives. Any path can be given another answer instead,
// well-behaved or hostile, to see how the game's real web client and its downloads cope.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace holdout::test {

inline const std::filesystem::path kLocalSiteRoot = HOLDOUT_TEST_FIXTURES "/promo_site";

// The bytes of a file of the site, by its path there ("/amber/inst/1.jpg").
inline std::string site_file(const std::string& path, const std::filesystem::path& root = kLocalSiteRoot) {
    std::ifstream in(root / path.substr(1), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct SiteAnswer {
    enum class Kind {
        Body,      // `body` with `content_type`
        Silent,    // takes the request and never answers
        Trickle,   // promises 100 bytes and sends one a second
        Endless,   // a body that never ends
        Redirect,  // to `body`
    };
    SiteAnswer(Kind kind = Kind::Body, std::string body = "",
               std::string content_type = "application/octet-stream")
        : kind(kind), body(std::move(body)), content_type(std::move(content_type)) {}

    Kind kind;
    std::string body;
    std::string content_type;
};

class LocalSite {
  public:
    explicit LocalSite(std::filesystem::path root = kLocalSiteRoot) : root_(std::move(root)) {
        // One request a connection: no worker is left waiting on a kept-alive socket at the end.
        server_.set_keep_alive_max_count(1);
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            answer(request.path, response);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ > 0) listener_ = std::thread([this] { server_.listen_after_bind(); });
        while (port_ > 0 && !server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalSite() {
        stopping_ = true;
        server_.stop();
        if (listener_.joinable()) listener_.join();
    }
    LocalSite(const LocalSite&) = delete;
    LocalSite& operator=(const LocalSite&) = delete;

    bool running() const { return port_ > 0; }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Answers `path` so from now on; "PREFIX*" answers every path that starts with PREFIX.
    void answer_with(const std::string& path, SiteAnswer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }

  private:
    bool find_answer(const std::string& path, SiteAnswer& found) {
        std::lock_guard lock(mutex_);
        for (const auto& [pattern, answer] : answers_) {
            const bool prefix = pattern.ends_with('*');
            if (prefix ? path.starts_with(pattern.substr(0, pattern.size() - 1)) : path == pattern) {
                found = answer;
                return true;
            }
        }
        return false;
    }

    // Sleeps `seconds` unless the site is closing; false when it is.
    bool pause(double seconds) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            if (stopping_) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !stopping_;
    }

    void answer(const std::string& path, httplib::Response& response) {
        SiteAnswer a;
        if (!find_answer(path, a)) {
            if (path.find("..") != std::string::npos ||
                !std::filesystem::is_regular_file(root_ / path.substr(1))) {
                response.status = 404;
                return;
            }
            a.body = site_file(path, root_);
        }
        switch (a.kind) {
            case SiteAnswer::Kind::Body:
                response.set_content(a.body, a.content_type);
                return;
            case SiteAnswer::Kind::Redirect:
                response.set_redirect(a.body);
                return;
            case SiteAnswer::Kind::Silent:
                pause(60.0);
                response.status = 500;
                return;
            case SiteAnswer::Kind::Trickle:
                response.set_content_provider(100, "text/plain",
                                              [this](size_t, size_t, httplib::DataSink& sink) {
                                                  return sink.write("x", 1) && pause(1.0);
                                              });
                return;
            case SiteAnswer::Kind::Endless:
                response.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                    static const std::string block(16 * 1024, 'y');
                    return !stopping_ && sink.write(block.data(), block.size());
                });
                return;
        }
    }

    std::filesystem::path root_;
    httplib::Server server_;
    std::thread listener_;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::map<std::string, SiteAnswer> answers_;
    int port_ = -1;
};

}  // namespace holdout::test
