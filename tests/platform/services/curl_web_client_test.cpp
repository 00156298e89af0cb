// Web requests against a local server: good answers, and hostile ones that must each end by
// their deadline with a clear failure, one log line, and no frame ever kept waiting.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <fmt/format.h>

#include <chrono>

#include "platform/engine/component.h"
#include "platform/engine/engine_fixture.h"
#include "platform/engine/log.h"
#include "platform/services/curl_web_client.h"
#include "platform/services/reachability.h"
#include "web_test_server.h"

namespace holdout::test {
namespace {

using Status = WebResult::Status;
using Clock = std::chrono::steady_clock;

// Short deadlines, so that the hostile cases end quickly; the caps are the game's own.
WebLimits short_limits() {
    WebLimits limits;
    limits.connect_seconds = 1.0;
    // Covers the whole transfer, connecting included. WebAnswerTest allows one second more, so a
    // request that times out has three seconds to be reported.
    limits.total_seconds = 2.0;
    return limits;
}

// A pump that takes this long has waited on the network.
constexpr auto kBlockingPump = std::chrono::milliseconds(500);

// The two times are kept apart because a request may rightly take seconds in all, while no single
// call of pump() may.
struct Pumped {
    Clock::duration took{};
    Clock::duration longest_pump{};
};

// Pumps the client the way frames do until the request is done or `give_up` has passed.
Pumped pump_until_done(CurlWebClient& client, const WebRequest& request,
                       Clock::duration give_up = std::chrono::seconds(10)) {
    Pumped pumped;
    const auto began = Clock::now();
    // Giving up is not reported here: the loop just ends, so a caller that needs an answer has to
    // check done() before it reads the result.
    while (!request.done() && Clock::now() - began < give_up) {
        // Only pump() lies between the two clock readings, so the sleep below never counts towards
        // the longest pump.
        const auto before = Clock::now();
        client.pump();
        pumped.longest_pump = std::max(pumped.longest_pump, Clock::now() - before);
        usleep(2000);
    }
    pumped.took = Clock::now() - began;
    return pumped;
}

// A loopback port with nothing listening on it.
int closed_port() {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes bind() pick a free one; getsockname() then reads back which
    // port that was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    // listen() was never called and the socket is now gone, so a connection to this port is
    // refused at once instead of running into the connect deadline.
    close(s);
    return ntohs(address.sin_port);
}

// Members are destroyed in reverse order, so the client goes before the server it may still be
// talking to. The log capture is fresh for each test, which is what lets the tests count lines
// exactly.
class CurlWebClientTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on to ask a
    // server that is not there.
    void SetUp() override { ASSERT_TRUE(server.running()) << "the test web server did not start"; }

    WebTestServer server;
    CurlWebClient client{short_limits()};
    LogCapture log;
};

// One row of the table: what to ask for and how it must end. The body kind matters because it
// selects the size cap.
struct Answer {
    const char* name;
    const char* path;  // on the test server, or a whole address
    WebBody body;
    Status status;
    const char* logged;  // part of the one warning; "" for none
};

class WebAnswerTest : public CurlWebClientTest, public ::testing::WithParamInterface<Answer> {};

TEST_P(WebAnswerTest, EndsByItsDeadlineWithoutBlockingAFrame) {
    const Answer& a = GetParam();
    std::string url = a.path;
    // Only a path that starts with a slash is put on the test server. Whole addresses and the
    // empty one reach the client unchanged, which is how the refusals of a scheme are tested.
    if (url.starts_with("/")) url = server.url(url);
    WebRequest request = client.get(url, a.body);
    // This holds for refused addresses too, although they need no network: get() never gives a
    // finished request, and the outcome shows only after a pump.
    EXPECT_FALSE(request.done()) << "a result must wait for a later frame";
    Pumped pumped = pump_until_done(client, request);

    ASSERT_TRUE(request.done());
    EXPECT_EQ(request.result().status, a.status)
        << to_string(request.result().status) << ": " << request.result().error;
    // The bound is 2 + 1 = 3 seconds, well under the ten after which the pump loop gives up, so a
    // missed deadline fails here or at done() above.
    EXPECT_LT(pumped.took, std::chrono::duration<double>(short_limits().total_seconds + 1.0));
    EXPECT_LT(pumped.longest_pump, kBlockingPump);
    EXPECT_EQ(log.count("Web request"), 1) << "each request is told once";
    if (a.status == Status::Ok) {
        EXPECT_FALSE(request.result().body.empty());
        // The size in the log must be that of the body handed over: /bytes?n=70000 has to log
        // "70000 bytes, ok".
        EXPECT_TRUE(log.contains(fmt::format("{} bytes, ok", request.result().body.size())));
    } else {
        // No partial body is handed over, even where bytes had already arrived, as with /endless
        // or a text one byte over its cap.
        EXPECT_TRUE(request.result().body.empty());
        EXPECT_TRUE(log.contains(std::string(", ") + to_string(a.status) + ": "))
            << "the log says how it ended";
        EXPECT_TRUE(log.contains(a.logged)) << "the log says why";
    }
    // The request object is still held here, so a finished transfer must leave the count by itself
    // and not wait to be dropped.
    EXPECT_EQ(client.in_flight(), 0u);
}

// Several rows sit on either side of a limit: 65536 bytes of text pass and 65537 do not, three
// redirects are followed and a fourth is refused. The image of 70000 bytes is over the text cap
// and still passes, since images have their own cap of 4194304. The lambda turns each name into
// part of the test's name, so names must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Answers, WebAnswerTest,
    ::testing::Values(
        Answer{"Text", "/text", WebBody::Text, Status::Ok, ""},
        Answer{"ThreeRedirects", "/hops?n=3", WebBody::Text, Status::Ok, ""},
        Answer{"ImageSizedBody", "/bytes?n=70000", WebBody::Image, Status::Ok, ""},
        Answer{"TextAtItsCap", "/bytes?n=65536", WebBody::Text, Status::Ok, ""},
        Answer{"TextOverItsCap", "/bytes?n=65537", WebBody::Text, Status::TooLarge, "larger than 65536"},
        Answer{"NotFound", "/status?code=404", WebBody::Text, Status::HttpError, "answered 404"},
        Answer{"NeverAnswers", "/silent", WebBody::Text, Status::TimedOut, "timed out"},
        Answer{"OneByteASecond", "/slow", WebBody::Text, Status::TimedOut, "timed out"},
        Answer{"EndlessBody", "/endless", WebBody::Image, Status::TooLarge, "larger than 4194304"},
        Answer{"RedirectToFile", "/redirect?to=file:///etc/passwd", WebBody::Text, Status::Refused,
               "\"file:///etc/passwd\", which is not an http or https address"},
        Answer{"RedirectToFtp", "/redirect?to=ftp://127.0.0.1/x", WebBody::Text, Status::Refused,
               "\"ftp://127.0.0.1/x\", which is not an http or https address"},
        Answer{"FourRedirects", "/hops?n=4", WebBody::Text, Status::Refused, "more than 3 redirects"},
        Answer{"FileAddress", "file:///etc/hostname", WebBody::Text, Status::Refused, "only http and https"},
        Answer{"NoAddress", "", WebBody::Text, Status::Refused, "only http and https"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CurlWebClientTest, NoServerListeningFailsAtOnce) {
    WebRequest request = client.get("http://127.0.0.1:" + std::to_string(closed_port()) + "/", WebBody::Text);
    Pumped pumped = pump_until_done(client, request);
    // A refused connection is told apart from a slow one: the status is Failed, not TimedOut.
    EXPECT_EQ(request.result().status, Status::Failed);
    EXPECT_LT(pumped.longest_pump, kBlockingPump);
    EXPECT_EQ(log.count("Web request"), 1);
}

TEST_F(CurlWebClientTest, WithoutNetworkNothingIsSent) {
    // Declared before the client that is given its address, so it is destroyed after that client.
    Reachability offline(Reachability::Mode::Offline);
    CurlWebClient cut_off(short_limits(), &offline);
    WebRequest request = cut_off.get(server.url("/text"), WebBody::Text);
    EXPECT_FALSE(request.done());
    // A single pump is enough, because the request fails without a transfer being started. The
    // server is running, so only the offline mode can be the cause.
    cut_off.pump();
    ASSERT_TRUE(request.done());
    EXPECT_EQ(request.result().status, Status::Failed);
    EXPECT_EQ(request.result().error, "no network");
}

TEST_F(CurlWebClientTest, DroppingARequestCancelsItsTransfer) {
    {
        // The inner block is the point of the test: the request is destroyed at its closing brace,
        // and that alone must cancel the transfer.
        WebRequest request = client.get(server.url("/silent"), WebBody::Text);
        // The server never answers /silent, so the transfer is surely still open after this pump.
        client.pump();
        EXPECT_EQ(client.in_flight(), 1u);
    }
    // The count is read only after another pump, so the client has until the next frame to clear a
    // dropped transfer away.
    client.pump();
    EXPECT_EQ(client.in_flight(), 0u);
    // The first word is the status and the second the error text, in the same "status: error" form
    // that WebAnswerTest looks for.
    EXPECT_EQ(log.count("cancelled: cancelled"), 1) << "a dropped request is told as cancelled, once";
}

// Each request asks for its own size, from 1000 to 1007 bytes, so a body given to the wrong
// request would show.
TEST_F(CurlWebClientTest, ManyRequestsAtOnceAllFinish) {
    std::vector<WebRequest> requests;
    for (int i = 0; i < 8; ++i)
        requests.push_back(client.get(server.url("/bytes?n=" + std::to_string(1000 + i)), WebBody::Text));
    // The requests share one client, so pumping for the first also moves the others on, and later
    // calls may return at once.
    for (auto& request : requests) pump_until_done(client, request);
    for (size_t i = 0; i < requests.size(); ++i) {
        ASSERT_TRUE(requests[i].result().ok()) << requests[i].result().error;
        EXPECT_EQ(requests[i].result().body.size(), 1000 + i);
    }
}

// A stand-in for opening libcurl that counts its calls and finds no library.
int library_opened = 0;
// The tests search for this text in each request's error, which shows that the opener's own reason
// is passed on.
constexpr const char* kMissingLibrary = "libcurl.so.4: cannot open shared object file";
// Given to CurlWebClient as its opener. It sets the error before returning null, and the counter
// shows how often the client tried.
const CurlLibrary* no_library(std::string* error) {
    ++library_opened;
    *error = kMissingLibrary;
    return nullptr;
}

class CurlLibraryOpeningTest : public ::testing::Test {
  protected:
    // The counter is a global shared by the tests in this program, so it has to start from zero
    // for each of them.
    void SetUp() override { library_opened = 0; }
    LogCapture log;
};

// A request that must end before libcurl is needed, either for lack of a network or because of its
// address.
struct NotSent {
    const char* name;
    bool online;
    const char* url;
    Status status;
};

class RequestNotSentTest : public CurlLibraryOpeningTest, public ::testing::WithParamInterface<NotSent> {};

TEST_P(RequestNotSentTest, NeverOpensTheLibrary) {
    const NotSent& c = GetParam();
    // Must outlive the client, which is given its address, so it is declared first.
    Reachability network(c.online ? Reachability::Mode::Online : Reachability::Mode::Offline);
    CurlWebClient client(short_limits(), &network, &no_library);
    WebRequest request = client.get(c.url, WebBody::Text);
    client.pump();
    ASSERT_TRUE(request.done());
    EXPECT_EQ(request.result().status, c.status) << request.result().error;
    // The count is read after the request is done, so neither get() nor the pump that ended it
    // opened the library.
    EXPECT_EQ(library_opened, 0);
}

// The rows with a bad address are online, so the address alone is the reason for the refusal.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestNotSentTest,
    ::testing::Values(NotSent{"Offline", false, "https://holdout.example.com/", Status::Failed},
                      NotSent{"NoAddress", true, "", Status::Refused},
                      NotSent{"FileAddress", true, "file:///etc/hostname", Status::Refused},
                      NotSent{"FtpAddress", true, "ftp://127.0.0.1/x", Status::Refused}),
    [](const auto& info) { return std::string(info.param.name); });

// The third request is made after opening has already failed. It must fail with the same reason
// while the opener's count stays at one, so the client has to remember the failure.
TEST_F(CurlLibraryOpeningTest, WithoutTheLibraryEveryRequestFailsSayingWhy) {
    CurlWebClient client(short_limits(), nullptr, &no_library);
    WebRequest first = client.get("http://127.0.0.1:1/a", WebBody::Text);
    WebRequest second = client.get("https://127.0.0.1:1/b", WebBody::Image);
    client.pump();
    WebRequest later = client.get("http://127.0.0.1:1/c", WebBody::Text);
    client.pump();
    for (const WebRequest* request : {&first, &second, &later}) {
        ASSERT_TRUE(request->done());
        EXPECT_EQ(request->result().status, Status::Failed);
        EXPECT_NE(request->result().error.find(kMissingLibrary), std::string::npos)
            << request->result().error;
    }
    EXPECT_EQ(library_opened, 1) << "a library that is not there is looked for once";
    EXPECT_EQ(log.count("Web requests fail: libcurl could not be opened"), 1) << "the reason is logged once";
    // The space and quote matter: "Web requests fail" does not match this text, so only the lines
    // of the three requests are counted.
    EXPECT_EQ(log.count("Web request \""), 3) << "each request is still told";
    EXPECT_EQ(client.in_flight(), 0u);
}

// The client is set as a service of the world, so these tests call step() and never pump()
// themselves.
class FirstFrameTest : public EngineTest {
  protected:
    void SetUp() override {
        library_opened = 0;
        world().set_service(client);
        empty_scene();
    }
    std::shared_ptr<CurlWebClient> client =
        std::make_shared<CurlWebClient>(short_limits(), nullptr, &no_library);
};

// The request is made before any frame has run. The first step must leave it pending with the
// library unopened; the second opens the library, which fails, and so finishes the request.
TEST_F(FirstFrameTest, LibraryOpensAfterTheFirstFrame) {
    WebRequest request = client->get("http://127.0.0.1:1/", WebBody::Text);
    step();
    EXPECT_EQ(library_opened, 0) << "the first picture must not wait for the library";
    EXPECT_FALSE(request.done());
    step();
    EXPECT_EQ(library_opened, 1);
    EXPECT_TRUE(request.done());
}

// A routine waits for a download as it waits for anything else, and stops it when it stops.
class Downloader : public Component {
  public:
    std::optional<WebResult> got;
    // The address is taken by value so that it is kept in the routine's own frame; a reference
    // could outlive the temporary string the tests pass in. The client is a reference and must
    // live as long as the routine.
    Routine fetch(WebClient& web, std::string url) {
        // The request lives in the routine's frame, so when the routine is destroyed the request
        // goes with it and the download is cancelled.
        WebRequest request = web.get(url, WebBody::Text);
        const WebResult& result = co_await request;
        // Copied out, because the request is gone once the routine ends and the test reads the
        // answer after that.
        got = result;
    }
};

class WebRoutineTest : public EngineTest {
  protected:
    void SetUp() override {
        ASSERT_TRUE(server.running());
        world().set_service(client);
        empty_scene();
        SceneObject& o = active_scene().create_object("downloader");
        downloader = &o.add_component<Downloader>();
        o.bring_to_life();
    }
    // Gives up after ten seconds without failing, so the caller has to check that what it waited
    // for has happened.
    void step_until(const std::function<bool()>& done) {
        const auto began = Clock::now();
        while (!done() && Clock::now() - began < std::chrono::seconds(10)) {
            step();
            usleep(2000);
        }
    }

    WebTestServer server;
    std::shared_ptr<CurlWebClient> client = std::make_shared<CurlWebClient>(short_limits());
    Downloader* downloader = nullptr;
};

TEST_F(WebRoutineTest, RoutineResumesWithTheAnswer) {
    downloader->start_routine(downloader->fetch(*client, server.url("/text")));
    step_until([&] { return downloader->got.has_value(); });
    ASSERT_TRUE(downloader->got);
    EXPECT_TRUE(downloader->got->ok());
    EXPECT_EQ(downloader->got->body, "hello from the test server");
}

TEST_F(WebRoutineTest, RoutineThatStopsCancelsItsDownload) {
    downloader->start_routine(downloader->fetch(*client, server.url("/silent")));
    step();
    EXPECT_EQ(client->in_flight(), 1u);
    // Deactivating the object stops its routine, and the step after it gives the client a frame to
    // drop the transfer.
    downloader->object().set_active(false);
    step();
    EXPECT_EQ(client->in_flight(), 0u);
    // A cancelled download must not resume the routine, so nothing is stored, not even a failed
    // result.
    EXPECT_FALSE(downloader->got);
}

}  // namespace
}  // namespace holdout::test
