/*
 * Checks the logging macros, the level filter and the replaceable sink that receives each line.
 * Sink and level are global, so a test that changes them either puts them back by hand or uses
 * ScopedLogCapture, which restores both when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/base/Log.h"

using namespace eng;

TEST(Log, DefaultSinkWritesLevelTagAndTextToStderr) {
    LogLevel before = getLogLevel();
    setLogLevel(LogLevel::Debug);
    testing::internal::CaptureStderr();
    ENG_LOGW("Store", "key %s missing (%d)", "coins", 3);
    ENG_LOGD("Tex", "line with newline\n");
    std::string out = testing::internal::GetCapturedStderr();
    setLogLevel(before);
    // The second message already ends in a newline and does not get another.
    EXPECT_EQ(out, "WARN Store: key coins missing (3)\nDEBUG Tex: line with newline\n");
}

TEST(Log, LevelFilterAndCaptureRestoresPreviousSinkAndLevel) {
    RecordingLogSink outer;
    setLogSink(&outer);
    setLogLevel(LogLevel::Warn);
    ENG_LOGI("t", "dropped");
    ENG_LOGE("t", "kept");
    {
        // The capture also opens the level: a debug line gets through although Warn was set
        // outside.
        ScopedLogCapture capture;
        ENG_LOGD("inner", "debug seen while capturing");
        EXPECT_TRUE(capture.contains("inner: debug seen"));
        EXPECT_EQ(capture.errors(), 0u);
        ENG_LOGW("inner", "w");
        // errors() counts warnings too: the debug line left it at 0 and this warning makes it 1.
        EXPECT_EQ(capture.errors(), 1u);
    }
    EXPECT_EQ(getLogSink(), &outer);
    EXPECT_EQ(getLogLevel(), LogLevel::Warn);
    ASSERT_EQ(outer.lines().size(), 1u);
    EXPECT_EQ(outer.lines()[0].text, "kept");
    // outer is a local variable, so the global pointer to it has to go before the test returns.
    // Null selects a different sink.
    setLogSink(nullptr);
    setLogLevel(LogLevel::Info);
    EXPECT_NE(getLogSink(), &outer);
}

TEST(Log, LongLinesAreNotTruncated) {
    ScopedLogCapture capture;
    std::string big(5000, 'x');
    ENG_LOGI("t", "<%s>", big.c_str());
    ASSERT_EQ(capture.sink().lines().size(), 1u);
    EXPECT_EQ(capture.sink().lines()[0].text, "<" + big + ">");
}

TEST(Log, ManyThreadsLogWithoutLosingLines) {
    ScopedLogCapture capture;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 500; ++i) ENG_LOGI("thread", "%d/%d", t, i);
        });
    for (auto& th : threads) th.join();
    // Counted after the joins, when all 4000 lines have been written.
    EXPECT_EQ(capture.sink().count(LogLevel::Info), 8u * 500u);
}

namespace {
// A sink that itself logs: must not deadlock.
struct ReentrantSink : LogSink {
    int writes = 0;
    void write(LogLevel, const std::string&, const std::string&) override {
        ++writes;
        ENG_LOGE("sink", "nested");
    }
};
}  // namespace

TEST(Log, SinkThatLogsDoesNotDeadlock) {
    ReentrantSink sink;
    setLogSink(&sink);
    testing::internal::CaptureStderr();
    ENG_LOGE("t", "outer");
    std::string err = testing::internal::GetCapturedStderr();
    setLogSink(nullptr);
    // The nested line does not come back to this sink but goes to stderr. The text "outer" is
    // missing there because write ignores its arguments.
    EXPECT_EQ(sink.writes, 1);
    EXPECT_EQ(err, "ERROR sink: nested\n");
}

TEST(Log, ParseLevelNames) {
    LogLevel l;
    EXPECT_TRUE(parseLogLevel("WARNING", &l));
    EXPECT_EQ(l, LogLevel::Warn);
    EXPECT_TRUE(parseLogLevel("debug", &l));
    EXPECT_EQ(l, LogLevel::Debug);
    EXPECT_FALSE(parseLogLevel("loud", &l));
}

// Two checkouts of one commit must log the same text: file names in log lines are relative to
// the tree, however the compiler was handed the file (absolute, or relative to the build
// directory as a compiler cache rewrites it).
TEST(Log, SourcePathsAreRelativeToTheTree) { EXPECT_STREQ(__FILE__, "tests/engine/base/log_test.cpp"); }

TEST(Log, PlacedLinesStartWithTheirSource) {
    ScopedLogCapture capture;
    // Must stay directly above the two logging calls, since the expected line numbers are line and
    // line + 1. TestBody is the function gtest generates for a test.
    const int line = __LINE__ + 1;
    ENG_LOGW_AT("tag", "no row %d", 7);
    ENG_LOGE_AT("tag", "bare");
    const auto lines = capture.sink().lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].level, LogLevel::Warn);
    EXPECT_EQ(lines[0].text,
              "tests/engine/base/log_test.cpp function:TestBody line:" + std::to_string(line) + " no row 7");
    EXPECT_EQ(lines[1].level, LogLevel::Error);
    EXPECT_NE(lines[1].text.find("line:" + std::to_string(line + 1) + " bare"), std::string::npos);
}
