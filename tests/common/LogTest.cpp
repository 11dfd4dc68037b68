/*
 * Checks that logged lines reach both the capture and the log file, whole and in order, whether
 * they come from line() or logf().
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "common/Log.h"
#include "common/TextResources.h"

using namespace common;

TEST(Log, CaptureAndFileSeeEveryLine) {
    const std::string file = (std::filesystem::temp_directory_path() / ("log-" + std::to_string(::getpid()))).string();
    ASSERT_TRUE(Log::setFile(file));
    Log::startCapture();
    Log::line("LOADING GAME...");
    logf("GenericFileSystem: %s", "mounting");
    Log::line("LOADING GAME...");
    EXPECT_EQ(Log::count("LOADING GAME..."), 2);
    EXPECT_TRUE(Log::contains("GenericFileSystem: mounting"));
    // The text is the beginning of a logged line and still does not count, so contains() compares
    // whole lines.
    EXPECT_FALSE(Log::contains("GenericFileSystem: mount"));
    Log::stopCapture();
    Log::setFile("");
    EXPECT_EQ(readWholeFile(file), "LOADING GAME...\nGenericFileSystem: mounting\nLOADING GAME...\n");
    std::filesystem::remove(file);
}

TEST(Log, LongLinesAreNotCut) {
    Log::startCapture();
    const std::string big(3000, 'x');
    // Long enough to overrun a small fixed formatting buffer.
    logf("%s", big.c_str());
    ASSERT_EQ(Log::captured().size(), 1u);
    EXPECT_EQ(Log::captured()[0], big);
    Log::stopCapture();
}
