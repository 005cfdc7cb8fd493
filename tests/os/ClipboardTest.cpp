/*
 * Checks the emulated global memory blocks and the clipboard that takes them over. A block passes
 * from the test to the clipboard through SetClipboardData while the clipboard is open, and text
 * also travels to and from a registered ClipboardBridge. The clipboard and its bridge are shared
 * by the whole process, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "os/Clipboard.h"
#include "os/testing_wm.h"

using namespace os;

namespace {

class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override { os::testing::ResetClipboard(); }
    // A test may have registered a bridge on its own stack, which is already destroyed here. It is
    // detached first so that the reset cannot reach it.
    void TearDown() override {
        SetClipboardBridge(nullptr);
        os::testing::ResetClipboard();
    }
};

// The block is zero-filled and one byte longer than the text, so the copied text ends in a zero:
// "ours" takes 5 bytes.
HGLOBAL Text(const char* s) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, std::strlen(s) + 1);
    std::memcpy(GlobalLock(h), s, std::strlen(s));
    GlobalUnlock(h);
    return h;
}

TEST_F(ClipboardTest, MovableMemoryIsZeroFilledAndFreedOnce) {
    HGLOBAL h = GlobalAlloc(GHND, 40000);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GlobalSize(h), 40000u);
    auto* p = static_cast<uint8_t*>(GlobalLock(h));
    EXPECT_EQ(p[39999], 0);
    EXPECT_FALSE(GlobalUnlock(h));  // last lock gone
    EXPECT_EQ(GlobalFree(h), nullptr);
    // Null means freed; a handle already freed comes back unchanged as the sign of failure.
    EXPECT_EQ(GlobalFree(h), h);
    EXPECT_EQ(GlobalLock(h), nullptr);
    EXPECT_EQ(GlobalSize(h), 0u);
    EXPECT_EQ(GlobalAlloc(GHND, size_t{1} << 40), nullptr);
}

TEST_F(ClipboardTest, DataNeedsTheClipboardOpenAndIsOwnedByIt) {
    HGLOBAL h = Text("hello");
    // A refused block stays with the caller, so the same handle can be offered again below.
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), nullptr);  // not open
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr));  // already open
    EmptyClipboard();
    EXPECT_EQ(SetClipboardData(CF_TEXT, h), h);
    CloseClipboard();
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);  // closed
    OpenClipboard(nullptr);
    HGLOBAL got = GetClipboardData(CF_TEXT);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(got)), "hello");
    GlobalUnlock(got);
    EmptyClipboard();  // frees the block the clipboard owned
    EXPECT_EQ(GlobalSize(h), 0u);
    CloseClipboard();
}

struct FakeDesktop : ClipboardBridge {
    std::string text;
    bool has = false;
    void PutText(const char* t, size_t n) override {
        text.assign(t, n);
        has = true;
    }
    bool HasText() override { return has; }
    bool GetText(std::string& out) override {
        if (!has) return false;
        out += text;
        return true;
    }
};

TEST_F(ClipboardTest, TextBridgesToTheDesktopBothWays) {
    FakeDesktop desktop;
    SetClipboardBridge(&desktop);
    OpenClipboard(nullptr);
    SetClipboardData(CF_TEXT, Text("ours"));
    CloseClipboard();
    EXPECT_EQ(desktop.text, "ours");
    // The text is changed behind the clipboard's back, so the new words can only be seen if
    // reading asks the bridge again.
    desktop.text = "theirs";  // another program copied
    OpenClipboard(nullptr);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(GetClipboardData(CF_TEXT))), "theirs");
    CloseClipboard();
}

}  // namespace
