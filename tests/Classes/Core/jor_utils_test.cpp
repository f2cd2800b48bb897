// Text forms of points, sizes, rectangles and brace lists, and the time texts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Core/JorUtils.h"
#include "engine/base/Clock.h"

using jor::JorUtils;
using Strings = std::vector<std::string>;

// Checks JorUtils' conversions between text and values. Points are written with six decimals and
// read back, brace lists are split into strings, ints or floats, and durations or the clock become
// zero-padded digits. Bad input gives zeros, empty lists or "00" and no error, so the tables pin
// down what each malformed form yields.
TEST(PointTextTest, WritesSixDecimalsAndReadsGeneralForm) {
    EXPECT_EQ(JorUtils::pointToString(eng::Vec2(480, 320)), "{480.000000,320.000000}");
    EXPECT_EQ(JorUtils::pointToString(eng::Vec2(-1.5f, 0.25f)), "{-1.500000,0.250000}");

    EXPECT_EQ(JorUtils::toPoint("{480.000000,320.000000}"), eng::Vec2(480, 320));
    EXPECT_EQ(JorUtils::toPoint("{12,7.5}"), eng::Vec2(12, 7.5f));
    EXPECT_EQ(JorUtils::toPoint(static_cast<const char*>(nullptr)), eng::Vec2(0, 0));
    // A component that cannot be read stays 0.
    EXPECT_EQ(JorUtils::toPoint("{12,x}"), eng::Vec2(12, 0));
    EXPECT_EQ(JorUtils::toPoint("12,7"), eng::Vec2(0, 0));
    EXPECT_EQ(JorUtils::toPoint(""), eng::Vec2(0, 0));

    // A saved position comes back exactly.
    eng::Vec2 p(123.25f, -77.5f);
    // Both numbers are exact in binary and need at most two decimals, so nothing is lost. A value
    // such as 0.0000001 would be written as 0.000000 and not come back.
    EXPECT_EQ(JorUtils::toPoint(JorUtils::pointToString(p)), p);
}

TEST(PointTextTest, SizesAndRectangles) {
    EXPECT_EQ(JorUtils::toSize("{100,50}"), eng::Size(100, 50));
    EXPECT_EQ(JorUtils::toCCSize(std::string("{3.5,2}")), eng::Size(3.5f, 2));
    EXPECT_EQ(JorUtils::toSize(static_cast<const char*>(nullptr)), eng::Size::ZERO);
    EXPECT_EQ(JorUtils::toRect("{1,2,30,40}"), eng::Rect(1, 2, 30, 40));
    // Missing width and height stay 0, while the two numbers that are present are kept.
    EXPECT_EQ(JorUtils::toRect("{1,2}"), eng::Rect(1, 2, 0, 0));
    EXPECT_EQ(JorUtils::toRect(static_cast<const char*>(nullptr)), eng::Rect::ZERO);
}

// A list must begin with "{" and ends at the first "}" or at the end of the text. That is why
// "{}1,2}" has no items, although "{a,b,}" keeps the empty one after its last comma.
TEST(BraceListTest, SplitStringCases) {
    struct Case {
        const char* text;
        Strings items;
    } cases[] = {
        {"{1,2,3}", {"1", "2", "3"}},
        {"{1,,3}", {"1", "", "3"}},
        {"{a,b,}", {"a", "b", ""}},
        {"{7}", {"7"}},
        {"{ a , b}", {" a ", " b"}},  // not trimmed
        {"{1,2}tail,9", {"1", "2"}},  // what follows "}" is ignored
        {"{1,2", {"1", "2"}},         // no "}": up to the end
        {"{}", {}},
        {"", {}},
        {"null", {}},
        {"1,2", {}},
        {" {1,2}", {}},  // "{" must come first
        {"{}1,2}", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(JorUtils::SplitString(c.text, ","), c.items) << c.text;
}

TEST(BraceListTest, HasNoLengthLimit) {
    std::string items;
    Strings expected;
    // The numbers 0 to 399 take 1090 digits and 399 commas, 1489 characters in all, far beyond the
    // 127 checked below.
    for (int i = 0; i < 400; ++i) {
        if (i) items += ",";
        items += std::to_string(i);
        expected.push_back(std::to_string(i));
    }
    ASSERT_GT(items.size(), 127u);
    EXPECT_EQ(JorUtils::SplitString("{" + items + "}", ","), expected);

    // Exactly 127 characters between the braces are read whole too.
    std::string s127(127, 'x');
    // A comma at index 63 leaves 63 characters on each side, so the two pieces add up to 126.
    s127[63] = ',';
    Strings two = JorUtils::SplitString("{" + s127 + "}", ",");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].size() + two[1].size(), 126u);
}

// An empty delimiter matches at every position and has no length to step over, so it must count as
// no delimiter and leave the text in one piece.
TEST(BraceListTest, EmptyDelimiterDoesNotLoop) {
    EXPECT_EQ(JorUtils::split("a,b", ""), Strings({"a,b"}));
    EXPECT_EQ(JorUtils::SplitString("{a,b}", ""), Strings({"a,b"}));
    EXPECT_EQ(JorUtils::SplitStringToInt("{12}", ""), std::vector<int>({12}));
}

TEST(BraceListTest, PlainSplitKeepsEmptyPieces) {
    EXPECT_EQ(JorUtils::split("a,b", ","), Strings({"a", "b"}));
    EXPECT_EQ(JorUtils::split("a,,b", ","), Strings({"a", "", "b"}));
    EXPECT_EQ(JorUtils::split("a,b,", ","), Strings({"a", "b", ""}));
    // Without braces, an empty text is one empty piece, unlike "{}", which has no items.
    EXPECT_EQ(JorUtils::split("", ","), Strings({""}));
    EXPECT_EQ(JorUtils::split("a::b", "::"), Strings({"a", "b"}));
}

TEST(BraceListTest, NumbersFromItems) {
    EXPECT_EQ(JorUtils::SplitStringToInt("{3,10,-2}", ","), std::vector<int>({3, 10, -2}));
    // Items that are not numbers, or are empty, become 0 and keep their place, so later indexes do
    // not shift.
    EXPECT_EQ(JorUtils::SplitStringToInt("{5, x,}", ","), std::vector<int>({5, 0, 0}));
    // Leading spaces and a plus sign are accepted, and reading stops at the first character that
    // is not a digit: "8px" gives 8.
    EXPECT_EQ(JorUtils::SplitStringToInt("{ 7,8px,+4}", ","), std::vector<int>({7, 8, 4}));
    // Values too large for an int stop at its limits. The lower limit is written as a subtraction
    // because 2147483648 does not fit an int literal.
    EXPECT_EQ(JorUtils::SplitStringToInt("{99999999999,-99999999999}", ","),
              std::vector<int>({2147483647, -2147483647 - 1}));
    EXPECT_TRUE(JorUtils::SplitStringToInt("null", ",").empty());

    std::vector<float> f = JorUtils::SplitStringToFloat("{1.5,-0.25,abc, 2e1}", ",");
    EXPECT_EQ(f, std::vector<float>({1.5f, -0.25f, 0.f, 20.f}));
}

TEST(TimeTextTest, HoursMinutesSeconds) {
    // Fractions are cut, not rounded: 305.9 is 5 minutes 5 seconds. Hours do not wrap at 24 and
    // may take three digits, as in 123 hours. Negative and NaN durations read as zero.
    struct Case {
        float seconds;
        const char *h, *m, *s;
    } cases[] = {
        {0, "00", "00", "00"},    {305.9f, "00", "05", "05"},
        {3725, "01", "02", "05"}, {123.f * 3600 + 59 * 60 + 1, "123", "59", "01"},
        {-1, "00", "00", "00"},   {NAN, "00", "00", "00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JorUtils::toStringForHourTime(c.seconds), c.h) << c.seconds;
        EXPECT_EQ(JorUtils::toStringForMinuteTime(c.seconds), c.m) << c.seconds;
        EXPECT_EQ(JorUtils::toStringForSecondTime(c.seconds), c.s) << c.seconds;
    }
}

TEST(TimeTextTest, CurrentTimeIsDigitsOfTheClock) {
    eng::Clock::setNow(1700000000.0);  // 2023-11-14 22:13:20 UTC
    std::string t = JorUtils::getcurrTime();
    // An ASSERT, because substr(12, 2) below throws if the text has fewer than 12 characters.
    ASSERT_EQ(t.size(), 14u);
    EXPECT_EQ(t.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(t.substr(0, 6), "202311");  // any time zone keeps the year and month
    EXPECT_EQ(t.substr(12, 2), "20");     // seconds do not depend on the zone
}
