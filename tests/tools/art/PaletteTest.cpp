/*
 * Checks that names and blends inside SVG text are replaced by colours from a loaded palette, and
 * that loading and substitution refuse bad input.
 */
#include "tools/artbake/Palette.h"

#include <gtest/gtest.h>

namespace {

artbake::Palette twoColours() {
    artbake::Palette p;
    std::string error;
    EXPECT_TRUE(p.loadText("# comment\nteal #2E7D7A buttons\nink #000000 text\n", error)) << error;
    return p;
}

TEST(Palette, SubstitutesNamesAndBlends) {
    const auto p = twoColours();
    // Halfway from #2E7D7A to black is 23, 62.5 and 61 per channel; the expected 3F is 63, so the
    // half rounds up.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(fill="@teal")", R"(fill="#2E7D7A")"},
        {R"x(stop-color="@mix(teal, ink, 0.5)")x", R"x(stop-color="#173F3D")x"},
        {"@mix(teal,ink,0)", "#2E7D7A"},
        {"<style>@media print { }</style>", "<style>@media print { }</style>"},
    };
    for (const auto& c : cases) {
        std::string svg = c.in;
        std::string error;
        ASSERT_TRUE(p.substitute(svg, error)) << c.in << ": " << error;
        EXPECT_EQ(svg, c.out);
    }
}

TEST(Palette, RejectsUnknownAndMalformedReferencesWithTheLine) {
    const auto p = twoColours();
    for (const char* bad :
         {"<a/>\nfill=\"@tael\"", "<a/>\n@mix(teal,sky,0.5)", "<a/>\n@mix(teal,ink,2)", "<a/>\n@mix(teal,ink"}) {
        std::string svg = bad;
        std::string error;
        EXPECT_FALSE(p.substitute(svg, error)) << bad;
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}

TEST(Palette, RejectsBadOrRepeatedLines) {
    artbake::Palette p;
    std::string error;
    EXPECT_FALSE(p.loadText("teal #2E7D7\n", error));
    EXPECT_FALSE(p.loadText("teal #2E7D7A\nteal #000000\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

} // namespace
