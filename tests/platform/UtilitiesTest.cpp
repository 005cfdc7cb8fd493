/*
 * Checks the 16-bit point, size and rectangle types and a set of string helpers with fixed inputs
 * and results. The tests are independent of each other and need no platform start or window.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/CP_Rect.h"
#include "platform/CP_Utilities.h"

TEST(CP_Rect, GeometryOfTheSixteenBitTypes) {
    CP_Rect r(CP_Point(10, 20), CP_Size(5, 7));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 15);
    EXPECT_EQ(r.bottom, 27);
    // The right and bottom edges count as inside: (15, 27) is exactly the corner made by 10+5 and
    // 20+7. Win32's PtInRect would exclude it.
    EXPECT_TRUE(r.ContainsPoint(CP_Point(15, 27)));
    EXPECT_FALSE(r.ContainsPoint(CP_Point(16, 27)));
    CP_Point p(3, 4);
    EXPECT_EQ(p.h, 3);
    EXPECT_EQ(p.v, 4);
    EXPECT_EQ(p.ToOSPoint()->x, 3);
    EXPECT_TRUE(CP_Rect().IsZero());
    os::RECT os{1, 2, 3, 4};
    EXPECT_EQ(CP_Rect(os), CP_Rect(1, 2, 3, 4));
}

// Items are numbered from 1 and separated by a carriage return. A number past the last item gives
// an empty string, as does the empty item after a trailing separator.
TEST(CP_Utilities, StringListItems) {
    const char list[] = "one\rtwo\rthree";
    struct Case {
        const char* data;
        int item;
        const char* expected;
    } cases[] = {
        {list, 1, "one"}, {list, 2, "two"}, {list, 3, "three"}, {list, 4, ""}, {list, 9, ""},
        {"whole", 1, "whole"}, {"a\r", 2, ""}, {"", 1, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringListItemFromBytes(c.data, std::strlen(c.data), c.item), c.expected) << c.item;
    EXPECT_EQ(LoadStringListItem(256, 3), "");
}

TEST(CP_Utilities, ApplicationNameAndCStrings) {
    EXPECT_EQ(ApplicationNameFromPath("C:\\App\\Orvelle.EXE"), "Orvelle");
    EXPECT_EQ(ApplicationNameFromPath("C:\\App\\orvelle"), "orvelle");
    // Without a backslash in the path no name is found, so the result is empty.
    EXPECT_EQ(ApplicationNameFromPath("orvelle.exe"), "");
    EXPECT_FALSE(GetApplicationName().empty());
    // The major version sits in the high 16 bits and the minor in the low ones: 5 and 1.
    EXPECT_EQ(GetSystemVersion(), 5 * 65536 + 1);

    char buf[8] = "zzzzzzz";
    // The last argument is the full buffer size including the terminator, so 1 leaves room only
    // for the null and 6 for "hello" plus the null.
    CopyCString("hello", buf, 1);
    EXPECT_STREQ(buf, "");
    CopyCString("hello world", buf, 6);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(CStringLength(nullptr), 0);
    EXPECT_EQ(StringFromCString(nullptr), "");
    EXPECT_EQ(ParseInteger("42abc"), 42);
}
