/*
 * Exercises CommandLine::parse with argument lists given directly as strings and a stream that
 * receives its messages. The result is tested as a boolean before its fields are read, because a
 * refused line yields no value. The cases cover a full set of options, the defaults, refusals, a
 * warning that still accepts the line, and options that depend on another one. Each test builds
 * its own streams, so no message carries over between tests.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/CommandLine.h"

using namespace vh;

TEST(CommandLine, ReadsEveryOption) {
    std::ostringstream err;
    auto c = CommandLine::parse({"--headless", "--frames", "90", "--seed", "7", "--data-dir", "d", "--input", "i.txt",
                                 "--screenshot-every", "45", "--out", "o", "--show-zones", "--start-time", "1000",
                                 "--autoplay", "--trace", "t.jsonl", "--trace-every", "5", "--status", "st.jsonl", "--symbols", "s", "--assets", "a", "--font", "f.ttf",
                                 "--size", "1024x600", "--server", "https://example.test/", "--device", "ios",
                                 "--fact", "dpi=320", "--fact", "languages=zh-CN,en"},
                                err);
    ASSERT_TRUE(c) << err.str();
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->frames, 90u);
    EXPECT_EQ(c->seed, 7u);
    EXPECT_EQ(c->dataDir, "d");
    EXPECT_EQ(c->inputFile, "i.txt");
    EXPECT_EQ(c->screenshotEvery, 45);
    EXPECT_EQ(c->outDir, "o");
    EXPECT_TRUE(c->showZones);
    EXPECT_EQ(c->startTimeMs, 1000);
    EXPECT_TRUE(c->autoplay);
    EXPECT_EQ(c->traceFile, "t.jsonl");
    EXPECT_EQ(c->traceEvery, 5);
    EXPECT_EQ(c->statusFile, "st.jsonl");
    EXPECT_EQ(c->symbolsDir, "s");
    EXPECT_EQ(c->assetsDir, "a");
    EXPECT_EQ(c->fontFile, "f.ttf");
    EXPECT_EQ(c->width, 1024);
    EXPECT_EQ(c->height, 600);
    EXPECT_EQ(c->serverUrl, "https://example.test/");
    EXPECT_EQ(c->devicePreset, "ios");
    using Fact = std::pair<std::string, std::string>;
    // Both --fact options must survive, in the order given, instead of the last replacing the
    // first. The value is all that follows the equals sign: the comma in zh-CN,en does not split
    // it, so the second fact stays one pair.
    EXPECT_EQ(c->deviceFacts, (std::vector<Fact>{{"dpi", "320"}, {"languages", "zh-CN,en"}}));
}

TEST(CommandLine, DefaultsMakeHeadlessRunsRepeatable) {
    std::ostringstream err;
    auto c = CommandLine::parse({}, err);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->headless);
    EXPECT_FALSE(c->seed);
    // The default start time is a constant and not the machine's clock, so two runs without
    // --start-time begin at the same moment.
    EXPECT_EQ(c->startTimeMs, CommandLine::DEFAULT_START_TIME_MS);
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 480);
}

TEST(CommandLine, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "-1"},         {"--frames", "ten"}, {"--seed", "x"},
        {"--size", "800"},      {"--size", "0x480"},        {"--bogus"},         {"--screenshot-every", "0", "--out", "o"},
        {"--screenshot-every", "5"}, {"--start-time", "-5"}, {"--fact", "dpi"}, {"--fact", "=1"},
        {"--trace-every", "0"}, {"--trace-every", "x"}, {"--status"},
        {"--frames", "0"},      {"--server", "notaurl"},    {"--server", "ftp://x"}, {"--server", "http://"},
        {"--server", "https:///path"}, {"--server", "httpx://host"},
    };
    for (const auto& args : bad) {
        // A stream for each row, so that text left by an earlier refusal cannot satisfy the
        // message check.
        std::ostringstream err;
        EXPECT_FALSE(CommandLine::parse(args, err)) << args[0];
        EXPECT_NE(err.str(), "") << args[0];
    }
}

TEST(CommandLine, ServerAddressesOfEitherSchemeInAnyCaseAreTaken) {
    for (const char* address : {"http://127.0.0.1:8080", "https://game.example.test/api/", "HTTPS://Host"}) {
        std::ostringstream err;
        auto c = CommandLine::parse({"--server", address}, err);
        ASSERT_TRUE(c) << address << ": " << err.str();
        EXPECT_EQ(c->serverUrl, address);
    }
}

TEST(CommandLine, OutWithoutScreenshotsIsTakenWithAWarning) {
    std::ostringstream err;
    auto c = CommandLine::parse({"--out", "shots"}, err);
    ASSERT_TRUE(c);
    // The dependency is one-sided: --out alone passes with this warning, while --screenshot-every
    // alone is refused.
    EXPECT_NE(err.str().find("--out without --screenshot-every writes no screenshots"), std::string::npos) << err.str();
    std::ostringstream quiet;
    ASSERT_TRUE(CommandLine::parse({"--out", "shots", "--screenshot-every", "5"}, quiet));
    EXPECT_EQ(quiet.str(), "");
}

TEST(CommandLine, RunsCountAutoplayedRunsAndNeedAutoplay) {
    // In the refused rows runs is a filler that is not compared. In the row with --autoplay alone
    // its 0 is the real default, which an explicit --runs 0 may not ask for.
    struct Case {
        std::vector<std::string> args;
        bool accepted;
        int runs;
    } cases[] = {{{"--autoplay", "--runs", "3"}, true, 3},
                 {{"--autoplay"}, true, 0},
                 {{"--runs", "2"}, false, 0},
                 {{"--autoplay", "--runs", "0"}, false, 0},
                 {{"--autoplay", "--runs", "x"}, false, 0}};
    for (const Case& c : cases) {
        std::ostringstream errors;
        auto parsed = CommandLine::parse(c.args, errors);
        EXPECT_EQ(parsed.has_value(), c.accepted) << errors.str();
        if (parsed) EXPECT_EQ(parsed->runs, c.runs);
        else EXPECT_FALSE(errors.str().empty());
    }
    std::ostringstream out;
    CommandLine::printUsage(out);
    EXPECT_EQ(out.str().find("not built yet"), std::string::npos);
    EXPECT_NE(out.str().find("--runs N"), std::string::npos);
}

TEST(CommandLine, BuyRelivesIsAnAutoplaySwitch) {
    std::ostringstream errors;
    auto buying = CommandLine::parse({"--autoplay", "--buy-relives"}, errors);
    ASSERT_TRUE(buying) << errors.str();
    EXPECT_TRUE(buying->buyRelives);
    // Reads the field straight from the result, which relies on --autoplay alone being accepted.
    EXPECT_FALSE(CommandLine::parse({"--autoplay"}, errors)->buyRelives);
    std::ostringstream refused;
    EXPECT_FALSE(CommandLine::parse({"--buy-relives"}, refused));
    EXPECT_NE(refused.str().find("--buy-relives needs --autoplay"), std::string::npos);
}
