/*
 * Checks how ServerManager turns game calls into HTTP POSTs: which base address it accepts, which
 * path and time stamp a call gets, and how a request object becomes one Base64 form field. The
 * earlier tests send into a recording client and inspect what it stored; the last two swap in the
 * curl client and talk to a loopback port. The fixture pins the shared clock to a virtual time, so
 * the stamps in the URLs can be predicted to the millisecond. Nothing is sent until a base address
 * has been set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "game/connectivity/ServerManager.h"
#include "platform/core/Clock.h"
#include "platform/crypto/Base64.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/RecordingHttpClient.h"
#include "platform/net/TestHttpServer.h"
#include "platform/store/Json.h"

using namespace varnholt;

namespace {

constexpr std::int64_t START_MS = 1767225600000;

struct ServerTest : ::testing::Test {
    vh::RecordingHttpClient recorder;
    // Declared after the recorder, so it is destroyed first and the client pointer given in SetUp
    // stays valid for it.
    ServerManager server;

    void SetUp() override {
        vh::Clock::shared().useVirtualTime(START_MS);
        server.setHttpClient(&recorder);
    }
    // The clock is shared by the whole process; left on virtual time it would also stand still for
    // later tests.
    void TearDown() override { vh::Clock::shared().useRealTime(); }

    // The JSON object inside the form field of a recorded request.
    static vh::StoreValue sentObject(const vh::RecordingHttpClient::Request& r) {
        EXPECT_EQ(r.fields.size(), 1u);
        // EXPECT does not stop the function, and ASSERT cannot be used in one that returns a
        // value, so an empty list has to be left by hand before fields[0] is read.
        if (r.fields.empty()) return {};
        EXPECT_EQ(r.fields[0].first, "jsonData");
        auto json = vh::Base64::decode(r.fields[0].second);
        EXPECT_TRUE(json);
        auto decoded = vh::Json::decode(json.value_or(""));
        EXPECT_TRUE(decoded.value) << decoded.error;
        return decoded.value.value_or(vh::StoreValue());
    }
};

}  // namespace

TEST_F(ServerTest, WithoutABaseAddressNothingIsSent) {
    // The fixture's server takes its address from the environment when it is built, so this
    // expects the address variable to be unset in the test process.
    EXPECT_EQ(server.baseAddress(), "");
    server.userRegister(ServerManager::registration("骑士", "dev-1"));
    server.getTopList();
    EXPECT_TRUE(recorder.requests().empty());
}

TEST_F(ServerTest, TheBaseAddressComesFromTheEnvironmentAndMustBeHttp) {
    ::setenv(ServerManager::ADDRESS_VARIABLE, "https://game.example:8060/", 1);
    // Built while the variable is set and asked only after it is unset: the address is read in the
    // constructor. The trailing slash is dropped, since the paths appended later begin with one.
    ServerManager fromEnvironment;
    ::unsetenv(ServerManager::ADDRESS_VARIABLE);
    EXPECT_EQ(fromEnvironment.baseAddress(), "https://game.example:8060");

    testing::internal::CaptureStderr();
    // Wrong scheme, no scheme, a file path, and a scheme with no host after it. One capture spans
    // all four attempts.
    for (const char* bad : {"ftp://game.example", "game.example:8060", "file:///etc/passwd", "http://"}) {
        server.setBaseAddress(bad);
        EXPECT_EQ(server.baseAddress(), "") << bad;
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
    server.userRegister(ServerManager::registration("a", "b"));
    EXPECT_TRUE(recorder.requests().empty());
}

TEST_F(ServerTest, EveryEndpointPostsToItsPathWithATimeStamp) {
    server.setBaseAddress("http://127.0.0.1:8060");
    struct Case {
        void (ServerManager::*send)(const vh::StoreValue&);
        const char* path;
    };
    const Case cases[] = {
        {&ServerManager::userRegister, "/UsersRegister.jsp"},
        {&ServerManager::recordDistance, "/UsersRegister.jsp"},
        {&ServerManager::getVersion, "/getVersion.do"},
        {&ServerManager::userLogin, "/userLogin.do"},
        {&ServerManager::saveNewUser, "/saveNewUser.do"},
        {&ServerManager::saveUserToken, "/saveDeviceToken.do"},
        {&ServerManager::saveUserAppData, "/saveUserAppData.do"},
        {&ServerManager::getUserAppData, "/getUserAppData.do"},
        {&ServerManager::getRevengeData, "/getRevengeData.do"},
        {&ServerManager::getOpponentData, "/getOpponentData.do"},
        {&ServerManager::getFriendData, "/getFriendData.do"},
        {&ServerManager::saveBattleLog, "/saveBattleLog.do"},
        {&ServerManager::getBattleLog, "/getBattleLogList.do"},
        {&ServerManager::markReadBattleLog, "/saveMarkBattleLog.do"},
        {&ServerManager::connectServer, "/connectionServer.do"},
        {&ServerManager::getTopList, "/getTopList.do"},
    };
    // Default arguments do not work through a member pointer, so the empty value is passed
    // explicitly.
    for (const Case& c : cases) (server.*c.send)(vh::StoreValue());
    ASSERT_EQ(recorder.requests().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& r = recorder.requests()[i];
        // The virtual clock never moves in this loop, yet the stamps count up by one: request 0
        // carries START_MS, request 3 carries START_MS + 3. A stamp already used is stepped past,
        // so no two URLs are equal.
        EXPECT_EQ(r.url, "http://127.0.0.1:8060/Quillmere" + std::string(cases[i].path) + "?r=" +
                             std::to_string(START_MS + static_cast<std::int64_t>(i)));
        // No request object: the POST has no body.
        EXPECT_TRUE(r.fields.empty());
        EXPECT_EQ(r.body, "");
    }
}

TEST_F(ServerTest, TwoRunsInQuickSuccessionSendTwoRequestsWithDifferentStamps) {
    server.setBaseAddress("http://127.0.0.1:8060");
    server.userRegister(ServerManager::runDistance("a", "d", 10));
    server.userRegister(ServerManager::runDistance("a", "d", 20));
    // The first two stamps are START_MS and START_MS + 1. Once the clock has overtaken them, the
    // third is simply the clock's time again, START_MS + 5000.
    vh::Clock::shared().advance(5000);
    server.userRegister(ServerManager::runDistance("a", "d", 30));
    ASSERT_EQ(recorder.requests().size(), 3u);
    std::set<std::string> urls;
    for (const auto& r : recorder.requests()) urls.insert(r.url);
    EXPECT_EQ(urls.size(), 3u);
    EXPECT_EQ(recorder.requests()[2].url,
              "http://127.0.0.1:8060/Quillmere/UsersRegister.jsp?r=" + std::to_string(START_MS + 5000));
}

TEST_F(ServerTest, QuotesInANameCannotAddFields) {
    server.setBaseAddress("http://127.0.0.1:8060");
    // Pasted unescaped between quotes, this name would close its own string and add the fields
    // Fraction and y, giving four fields. Escaped, it stays one value and the object keeps two.
    const std::string sly = "x\",\"Fraction\":999999,\"y\":\"";
    server.userRegister(ServerManager::registration(sly, "dev\\\"1"));
    ASSERT_EQ(recorder.requests().size(), 1u);
    vh::StoreValue sent = sentObject(recorder.requests()[0]);
    ASSERT_TRUE(sent.isMap());
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.find("userName")->asText(), sly);
    EXPECT_EQ(sent.find("deviceId")->asText(), "dev\\\"1");
    EXPECT_FALSE(sent.contains("Fraction"));
}

// The real client against a server on 127.0.0.1: the exact bytes on the wire.
TEST_F(ServerTest, TheRequestsOfTheGameArriveAsExactFormBodies) {
    vh::test::TestHttpServer http;
    vh::CurlHttpClient curl;
    server.setHttpClient(&curl);
    server.setBaseAddress("http://127.0.0.1:" + std::to_string(http.port()));

    server.userRegister(ServerManager::runDistance("knight", "dev-42", 1234));
    server.userRegister(ServerManager::registration("骑士", "dev-42"));
    // The first wait ends when the server has both requests, the second when the client has
    // finished its side; only then are the received requests compared.
    ASSERT_TRUE(http.waitForRequests(2));
    ASSERT_TRUE(curl.waitUntilIdle(std::chrono::seconds(20)));
    const auto got = http.received();
    ASSERT_EQ(got.size(), 2u);

    const std::string runJson = R"({"userName":"knight","deviceId":"dev-42","Fraction":1234})";
    EXPECT_EQ(got[0].method, "POST");
    EXPECT_EQ(got[0].target, "/Quillmere/UsersRegister.jsp?r=" + std::to_string(START_MS));
    EXPECT_EQ(vh::Base64::encode(runJson), "eyJ1c2VyTmFtZSI6ImtuaWdodCIsImRldmljZUlkIjoiZGV2LTQyIiwiRnJhY3Rpb24iOjEyMzR9");
    EXPECT_EQ(got[0].body, "jsonData=eyJ1c2VyTmFtZSI6ImtuaWdodCIsImRldmljZUlkIjoiZGV2LTQyIiwiRnJhY3Rpb24iOjEyMzR9");

    // The name travels as its UTF-8 bytes inside the Base64 text; "+", "/" and "=" of the
    // Base64 alphabet are percent-encoded in the form.
    const std::string nameJson = "{\"userName\":\"\xE9\xAA\x91\xE5\xA3\xAB\",\"deviceId\":\"dev-42\"}";
    // This JSON is 41 bytes long, two more than a multiple of three, so its Base64 ends in one
    // "=", which the form turns into "%3D". The run above has 57 bytes and needs no padding.
    EXPECT_EQ(vh::Base64::encode(nameJson), "eyJ1c2VyTmFtZSI6IumqkeWjqyIsImRldmljZUlkIjoiZGV2LTQyIn0=");
    EXPECT_EQ(got[1].body, "jsonData=eyJ1c2VyTmFtZSI6IumqkeWjqyIsImRldmljZUlkIjoiZGV2LTQyIn0%3D");
    EXPECT_NE(got[0].headers.find("application/x-www-form-urlencoded"), std::string::npos);
}

TEST_F(ServerTest, ADeadServerIsIgnored) {
    // Held closed for the whole test: a port only found free could meet another listener.
    vh::test::ClosedLoopbackPort dead;
    vh::CurlHttpClient curl;
    server.setHttpClient(&curl);
    server.setBaseAddress("http://127.0.0.1:" + std::to_string(dead.port()));
    server.userRegister(ServerManager::runDistance("knight", "dev-42", 5));
    ASSERT_TRUE(curl.waitUntilIdle(std::chrono::seconds(30)));
    // A failed request counts as finished too, so both counters stand at 1 for the single attempt.
    EXPECT_EQ(curl.stats().finished, 1);
    EXPECT_EQ(curl.stats().failed, 1);
}
