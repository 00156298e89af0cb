// The table-driven web client that tests of downloading components use.

#include "platform/services/memory_web_client.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"

namespace holdout::test {
namespace {

// Checks that MemoryWebClient, set as a service of the world, answers from its table as frames
// pass, fails addresses that are not in it, and forgets a request that nobody holds.
class MemoryWebClientTest : public EngineTest {
  protected:
    void SetUp() override { world().set_service(web); }
    std::shared_ptr<MemoryWebClient> web = std::make_shared<MemoryWebClient>();
};

TEST_F(MemoryWebClientTest, AnswersArriveAfterTheirFramesAndUnknownAddressesFail) {
    // The 3 counts frames: the answer is still missing after two steps and there after the third.
    web->serve_body("https://promo.example.com/list.txt", "a,b", 3);
    WebRequest served = web->get("https://promo.example.com/list.txt", WebBody::Text);
    WebRequest unknown = web->get("https://promo.example.com/other.txt", WebBody::Text);
    step(2);
    EXPECT_FALSE(served.done());
    ASSERT_TRUE(unknown.done());
    EXPECT_EQ(unknown.result().status, WebResult::Status::Failed);
    step();
    ASSERT_TRUE(served.done());
    EXPECT_EQ(served.result().body, "a,b");
    // An address that is not in the table is recorded as well.
    EXPECT_EQ(web->asked().size(), 2u);
}

TEST_F(MemoryWebClientTest, ADroppedRequestIsCancelled) {
    web->serve_body("https://promo.example.com/list.txt", "a,b", 5);
    { WebRequest dropped = web->get("https://promo.example.com/list.txt", WebBody::Text); }
    // The answer is due after five frames and only one has passed, so the empty count comes from
    // the drop and not from delivery.
    step();
    EXPECT_EQ(web->in_flight(), 0u);
}

}  // namespace
}  // namespace holdout::test
