// Service costs in a frame: the web client's pump with eight downloads in flight against a frame
// with none. The downloads wait on a loopback socket that listens and never answers, so every
// pump finds work to look at and nothing to finish. Target: 50 µs or less over the idle frame.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/machine_info.h"
#include "platform/engine/world.h"
#include "platform/services/curl_web_client.h"

namespace holdout {
namespace {

// A loopback port whose connections the kernel completes but nobody reads; -1 when none.
class SilentPort {
  public:
    SilentPort() {
        socket_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(socket_, 64) != 0 ||
            getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { close(socket_); }
    int port() const { return port_; }

  private:
    int socket_ = -1;
    int port_ = -1;
};

void BM_FrameWithDownloadsInFlight(benchmark::State& state) {
    SilentPort silent;
    if (silent.port() < 0) return state.SkipWithError("no loopback port");
    World world;
    auto web = std::make_shared<CurlWebClient>();
    world.set_service(web);
    const std::string url = "http://127.0.0.1:" + std::to_string(silent.port()) + "/";
    std::vector<WebRequest> downloads;
    for (int i = 0; i < state.range(0); ++i) downloads.push_back(web->get(url, WebBody::Image));
    // Connected and asked, before the frames are measured.
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60.0);
    for (auto _ : state) world.step(1.0 / 60.0);
    state.counters["in_flight"] = static_cast<double>(web->in_flight());
}
BENCHMARK(BM_FrameWithDownloadsInFlight)->Arg(0)->Arg(8)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace holdout

int main(int argc, char** argv) {
    return holdout::run_benchmarks(argc, argv);
}
