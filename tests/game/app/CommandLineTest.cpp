/*
 * Feeds argument lists straight to CommandLine::parse and reads the fields of the result, without
 * starting the game. A good list leaves Error empty and a bad one fills it, and the tests tell the
 * two apart by that alone. The usage text is compared with a list of options written out by hand,
 * so a new option is covered only once it is added there too.
 */
#include <gtest/gtest.h>

#include "game/app/CommandLine.h"

using core::CommandLine;

TEST(CommandLineTest, OptionsAreReadInBothForms) {
    const CommandLine cl = CommandLine::parse({"--data-dir", "/tmp/d",      "--windowed",      "--device=handheld",
                                               "--seed",     "42",          "--scene",         "splash",
                                               "--headless", "--frames=90", "--screenshot",    "30:shot.png",
                                               "--lang",     "fr",          "--content-dir=c", "--screenshot=5:a.png",
                                               "--size",     "1440x1080",   "--record=in.txt", "--replay",
                                               "out.txt",    "--ispy"});
    // Parsed apart from the long list because that one has --replay, and --autoplay is refused
    // beside it. Recording an autoplayed desktop run is allowed.
    EXPECT_TRUE(CommandLine::parse({"--autoplay", "--device", "desktop", "--record", "r.txt"}).Autoplay);
    EXPECT_EQ(cl.Error, "");
    EXPECT_EQ(cl.DataDir, "/tmp/d");
    EXPECT_EQ(cl.ContentDir, "c");
    EXPECT_EQ(cl.FullScreen, false);
    EXPECT_EQ(cl.Device, "handheld");
    EXPECT_EQ(cl.Seed, 42u);
    EXPECT_EQ(cl.Scene, "splash");
    EXPECT_TRUE(cl.Headless);
    EXPECT_EQ(cl.Frames, 90);
    // The order is that of the command line and not of the frames: 30 stays before 5.
    ASSERT_EQ(cl.Screenshots.size(), 2u); // each one is taken, in order
    EXPECT_EQ(cl.Screenshots[0].Frame, 30);
    EXPECT_EQ(cl.Screenshots[0].File, "shot.png");
    EXPECT_EQ(cl.Screenshots[1].Frame, 5);
    EXPECT_EQ(cl.Screenshots[1].File, "a.png");
    EXPECT_EQ(cl.Language, "fr");
    EXPECT_EQ(cl.ScreenSize, (CommandLine::Size{1440, 1080}));
    EXPECT_EQ(cl.Record, "in.txt");
    EXPECT_EQ(cl.Replay, "out.txt");
    EXPECT_TRUE(cl.Ispy);
    EXPECT_FALSE(CommandLine::parse({}).Ispy);
    EXPECT_FALSE(cl.Help);
    EXPECT_EQ(CommandLine::parse({"--windowed", "--fullscreen"}).FullScreen, true); // the last one wins
    EXPECT_TRUE(CommandLine::parse({"--help"}).Help);
    EXPECT_TRUE(CommandLine::parse({}).Error.empty());
}

TEST(CommandLineTest, BadArgumentsAreRefusedWithAReason) {
    // Each row holds one reason for refusal: an unknown option, a missing or empty value, a value
    // given to a plain switch, a number or size out of range, or two options that exclude each
    // other. A width of 199 is refused here while 1440x1080 is taken above.
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"--frames"},
        {"--frames", "0"},
        {"--frames", "-3"},
        {"--seed", "x1"},
        {"--device", "phone"},
        {"--scene", "../../etc/passwd"},
        {"--scene", ""},
        {"--screenshot", "30"},
        {"--screenshot", "x:a.png"},
        {"--screenshot", "5:shot.jpg"},
        {"--lang", "f"},
        {"--data-dir="},
        {"--headless=yes"},
        {"--ispy=1"},
        {"--size", "199x1080"},
        {"--size", "1920x8193"},
        {"--size", "1920"},
        {"--size", "x1080"},
        {"--size", "1920x"},
        {"--size", "1920*1080"},
        {"--record"},
        {"--replay="},
        {"--autoplay=yes"},
        {"--autoplay", "--replay", "r.txt"},
        {"--device", "handheld", "--autoplay"},
        {"stray"},
    };
    for (const auto& args : bad) {
        const CommandLine cl = CommandLine::parse(args);
        // front() needs at least one argument, so an empty list must not become a row.
        EXPECT_FALSE(cl.Error.empty()) << args.front();
    }
}

TEST(CommandLineTest, UsageListsEveryOption) {
    const std::string u = CommandLine::usage("mossbrook");
    // The placeholders are part of the searched text, so rewording DIR or N in the usage fails
    // here as well.
    for (const char* opt : {"--data-dir DIR", "--windowed", "--fullscreen", "--device", "--seed N", "--scene NAME",
                            "--headless", "--frames N", "--screenshot N:FILE.png", "--lang CODE", "--size WxH",
                            "--record FILE", "--replay FILE", "--autoplay", "--ispy", "--help"})
        EXPECT_NE(u.find(opt), std::string::npos) << opt;
}
