#include <gtest/gtest.h>

#include <sstream>

#include "platform/app/CommandLine.h"

using namespace vh;

TEST(CommandLine, ReadsEveryOption) {
    std::ostringstream err;
    auto c = CommandLine::parse({"--headless", "--frames", "90", "--seed", "7", "--data-dir", "d", "--input", "i.txt",
                                 "--screenshot-every", "45", "--out", "o", "--show-zones", "--start-time", "1000",
                                 "--autoplay", "--trace", "t.jsonl", "--symbols", "s", "--assets", "a", "--font", "f.ttf",
                                 "--size", "1024x600"},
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
    EXPECT_EQ(c->symbolsDir, "s");
    EXPECT_EQ(c->assetsDir, "a");
    EXPECT_EQ(c->fontFile, "f.ttf");
    EXPECT_EQ(c->width, 1024);
    EXPECT_EQ(c->height, 600);
}

TEST(CommandLine, DefaultsMakeHeadlessRunsRepeatable) {
    std::ostringstream err;
    auto c = CommandLine::parse({}, err);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->headless);
    EXPECT_FALSE(c->seed);
    EXPECT_EQ(c->startTimeMs, CommandLine::DEFAULT_START_TIME_MS);
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 480);
}

TEST(CommandLine, RefusesBadOptions) {
    const std::vector<std::vector<std::string>> bad = {
        {"--frames"},           {"--frames", "-1"},         {"--frames", "ten"}, {"--seed", "x"},
        {"--size", "800"},      {"--size", "0x480"},        {"--bogus"},         {"--screenshot-every", "0", "--out", "o"},
        {"--screenshot-every", "5"}, {"--start-time", "-5"},
    };
    for (const auto& args : bad) {
        std::ostringstream err;
        EXPECT_FALSE(CommandLine::parse(args, err)) << args[0];
        EXPECT_NE(err.str(), "") << args[0];
    }
}
