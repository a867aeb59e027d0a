/*
 * Exercises the HTTP client against a real server on the loopback interface, so encoding,
 * threading, timeouts and counting are tested together. A test posts forms, which return at once,
 * waits until the client is idle, and then compares the client's statistics with what the server
 * received. Where the worker has to be busy at a known moment, the server holds back its answer.
 * The tests that need such a moment first wait for the request to arrive, since posting alone does
 * not show that the worker has taken it from the queue.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "TestHttpServer.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/RecordingHttpClient.h"

namespace vh {
namespace {

using namespace std::chrono_literals;
using test::TestHttpServer;

// An upper limit for waitUntilIdle; the ASSERT around the call fails if the client is still busy
// by then.
constexpr auto LONG_WAIT = 20s;

TEST(CurlHttpClientTest, FormBodyPercentEncodesEverythingButUnreserved) {
    EXPECT_EQ(CurlHttpClient::formBody({}), "");
    // The equals sign between name and value stays plain, while those inside the value become %3D.
    // An unencoded plus would be read as a space by a form decoder.
    EXPECT_EQ(CurlHttpClient::formBody({{"jsonData", "eyJh+Ig==/"}}), "jsonData=eyJh%2BIg%3D%3D%2F");
    // Names are encoded as well as values, a space becomes %20 rather than a plus, and text
    // outside ASCII is encoded byte by byte as UTF-8, three bytes for each of these characters.
    EXPECT_EQ(CurlHttpClient::formBody({{"a b", "x&y=z"}, {"名", "骑士~-._"}}),
              "a%20b=x%26y%3Dz&%E5%90%8D=%E9%AA%91%E5%A3%AB~-._");
}

TEST(CurlHttpClientTest, PostsTheExactFormToALocalServer) {
    TestHttpServer server;
    CurlHttpClient client;
    client.postForm(server.url("/Quillmere/UsersRegister.jsp?r=1766839561123"), {{"jsonData", "eyJ1IjoiYSJ9+/="}});
    client.postForm(server.url("/empty"), {});
    ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT));
    auto got = server.received();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].method, "POST");
    // The query in the address must arrive untouched; percent encoding applies to the form body.
    EXPECT_EQ(got[0].target, "/Quillmere/UsersRegister.jsp?r=1766839561123");
    EXPECT_EQ(got[0].body, "jsonData=eyJ1IjoiYSJ9%2B%2F%3D");
    EXPECT_NE(got[0].headers.find("application/x-www-form-urlencoded"), std::string::npos) << got[0].headers;
    EXPECT_EQ(got[1].method, "POST");
    EXPECT_EQ(got[1].body, "");
    auto stats = client.stats();
    EXPECT_EQ(stats.finished, 2);
    EXPECT_EQ(stats.succeeded, 2);
    EXPECT_EQ(stats.lastStatus, 200);
}

TEST(CurlHttpClientTest, ErrorStatusIsCountedAsFailure) {
    TestHttpServer server(500);
    CurlHttpClient client;
    client.postForm(server.url("/x"), {{"a", "1"}});
    ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT));
    EXPECT_EQ(client.stats().failed, 1);
    EXPECT_EQ(client.stats().lastStatus, 500);
}

// Only a 2xx answer is a success: a redirect is not followed, so the form never arrived.
TEST(CurlHttpClientTest, OnlyA2xxStatusSucceeds) {
    const struct {
        int status;
        bool succeeds;
    } cases[] = {{200, true}, {204, true}, {299, true}, {301, false}, {302, false},
                 {303, false}, {307, false}, {308, false}, {404, false}};
    for (const auto& c : cases) {
        // A new server and client for each status start the counters at zero, so the expected
        // counts are simply 1 or 0.
        TestHttpServer server(c.status);
        CurlHttpClient client;
        client.postForm(server.url("/x"), {{"a", "1"}});
        ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT)) << c.status;
        auto stats = client.stats();
        EXPECT_EQ(stats.succeeded, c.succeeds ? 1 : 0) << c.status;
        EXPECT_EQ(stats.failed, c.succeeds ? 0 : 1) << c.status;
        EXPECT_EQ(stats.lastStatus, c.status);
        EXPECT_EQ(stats.lastError, c.succeeds ? "" : "HTTP status " + std::to_string(c.status));
    }
}

TEST(CurlHttpClientTest, ClosedPortFailsQuietlyOnTheWorker) {
    test::ClosedLoopbackPort closed;
    CurlHttpClient client;
    client.postForm("http://127.0.0.1:" + std::to_string(closed.port()) + "/x", {{"a", "1"}});
    ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT));
    auto stats = client.stats();
    EXPECT_EQ(stats.finished, 1);
    EXPECT_EQ(stats.failed, 1);
    // No HTTP answer came, so there is no status to report and the reason is found in lastError
    // instead.
    EXPECT_EQ(stats.lastStatus, 0);
    EXPECT_FALSE(stats.lastError.empty());
}

// A server that never answers costs the worker its total timeout, then the request fails
// and the next one runs.
TEST(CurlHttpClientTest, SilentServerEndsInTheTotalTimeout) {
    TestHttpServer server;
    // The server reads the request and withholds the reply, so the connection succeeds and the
    // total timeout of 300 ms is what ends the request.
    server.hold(true);
    CurlHttpClient::Options options;
    options.totalTimeout = 300ms;
    CurlHttpClient client(options);
    client.postForm(server.url("/silent"), {{"n", "1"}});
    ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT));
    auto stats = client.stats();
    EXPECT_EQ(stats.failed, 1);
    EXPECT_EQ(stats.lastStatus, 0);
    EXPECT_NE(stats.lastError.find("timed out"), std::string::npos) << stats.lastError;
    server.hold(false);
}

TEST(CurlHttpClientTest, OtherSchemesAreRefused) {
    CurlHttpClient client;
    client.postForm("file:///etc/passwd", {{"a", "1"}});
    client.postForm("", {{"a", "1"}});
    ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT));
    // One request counts as finished after two posts, and it is a failure.
    EXPECT_EQ(client.stats().finished, 1);
    EXPECT_EQ(client.stats().failed, 1);
}

// The server holds its first answer, so the worker is busy and every further request waits
// in the queue: posting returns at once, and a full queue gives up its oldest entries.
TEST(CurlHttpClientTest, FullQueueDropsTheOldestAndSaysSoOnce) {
    TestHttpServer server;
    server.hold(true);
    CurlHttpClient::Options options;
    options.queueCapacity = 2;
    // Long enough that the held request does not time out while the queue is being filled.
    options.totalTimeout = 60s;
    CurlHttpClient client(options);
    client.postForm(server.url("/r"), {{"n", "1"}});
    // Request 1 must have left the queue before more are posted. If it were still waiting there,
    // it would take up a place and could be dropped itself.
    ASSERT_TRUE(server.waitForRequests(1));
    EXPECT_EQ(client.stats().finished, 0);

    ::testing::internal::CaptureStderr();
    // Five posts meet a capacity of 2: request 4 pushes out 2, 5 pushes out 3 and 6 pushes out 4.
    // That makes three drops but a single line of output.
    for (int n = 2; n <= 6; ++n) client.postForm(server.url("/r"), {{"n", std::to_string(n)}});
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(client.stats().dropped, 3);

    server.hold(false);
    ASSERT_TRUE(client.waitUntilIdle(LONG_WAIT));
    std::vector<std::string> bodies;
    for (const auto& r : server.received()) bodies.push_back(r.body);
    // The running request is not part of the queue, so 1 survives, followed by 5 and 6 in posting
    // order.
    EXPECT_EQ(bodies, (std::vector<std::string>{"n=1", "n=5", "n=6"}));
    EXPECT_EQ(client.stats().succeeded, 3);
}

// With a total timeout of an hour, shutdown must cancel the running request rather than wait
// for it; a client that waited would hang this test.
TEST(CurlHttpClientTest, ShutdownCancelsRunningAndQueuedRequests) {
    TestHttpServer server;
    server.hold(true);
    CurlHttpClient::Options options;
    options.totalTimeout = std::chrono::hours(1);
    options.connectTimeout = std::chrono::hours(1);
    // Held by pointer so that the client can be destroyed in the middle of the test, before the
    // server's record is read.
    auto client = std::make_unique<CurlHttpClient>(options);
    client->postForm(server.url("/slow"), {{"n", "1"}});
    client->postForm(server.url("/slow"), {{"n", "2"}});
    ASSERT_TRUE(server.waitForRequests(1));
    client->shutdown();
    auto stats = client->stats();
    // One request was running and one was queued. Both count as cancelled and neither as finished.
    EXPECT_EQ(stats.cancelled, 2);
    EXPECT_EQ(stats.finished, 0);
    // A post after shutdown must be ignored: the server's record stays at the one request that
    // arrived before it.
    client->postForm(server.url("/late"), {{"n", "3"}});
    client.reset();
    EXPECT_EQ(server.received().size(), 1u);
}

TEST(RecordingHttpClientTest, KeepsRequestsWithTheirBodies) {
    RecordingHttpClient client;
    client.postForm("http://h/p", {{"jsonData", "a+b"}});
    client.postForm("", {{"x", "y"}});
    ASSERT_EQ(client.requests().size(), 1u);
    EXPECT_EQ(client.requests()[0].url, "http://h/p");
    // The recorded body is the encoded form, so tests using this client compare the same text that
    // would be sent.
    EXPECT_EQ(client.requests()[0].body, "jsonData=a%2Bb");
    client.clear();
    EXPECT_TRUE(client.requests().empty());
}

}  // namespace
}  // namespace vh
