// Fixtures of the window tests: a headless platform with an application object, windows read from
// interface text, views that record what reaches them, and the surface of an OS window as pixels.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "core/actions/VoActionHandler.h"
#include "os/Input.h"
#include "os/Window.h"
#include "os/testing_wm.h"
#include "platform/CP_Application.h"
#include "platform/CP_Platform.h"
#include "ui/windows/VOAppWindow.h"
#include "ui/windows/VoWin.h"

namespace ui_test {

// A new counted reference (the caller keeps its own).
inline VoSmartPtr<VoView> Held(VoView* view) {
    // The reference is taken by assigning the raw pointer. The constructor is not used for this;
    // the tests use it on objects just made with new.
    VoSmartPtr<VoView> ref;
    ref = view;
    return ref;
}

// A view that records the mouse, key and focus events its own handlers get.
class RecordingView : public VoView {
public:
    RecordingView(VoView* parent, const char* id, const CP_Rect& frame) : VoView(parent, Id(id), frame) {}

    // One key event; down tells a press from a release, so both can share a list in the order they
    // came.
    struct Key {
        uint16_t code;
        std::string name;
        bool down;
    };

    void OnMouseDown(const CP_Point& p) override {
        // Recorded before the base handler runs, so whatever that handler sets off comes later in
        // the list. The other mouse handlers do the same.
        events.push_back("down " + Where(p));
        VoView::OnMouseDown(p);
    }
    void OnMouseUp(const CP_Point& p) override {
        events.push_back("up " + Where(p));
        VoView::OnMouseUp(p);
    }
    void OnMouseMove(const CP_Point& p) override {
        events.push_back("move " + Where(p));
        VoView::OnMouseMove(p);
    }
    void OnMouseDoubleClick(const CP_Point& p) override {
        events.push_back("double " + Where(p));
        VoView::OnMouseDoubleClick(p);
    }
    void OnRightMouseDown(const CP_Point& p) override {
        events.push_back("rdown " + Where(p));
        VoView::OnRightMouseDown(p);
    }
    bool OnKeyDown(uint16_t code, const VoString& name) override {
        keys.push_back({code, name, true});
        // The base class is not called for keys: the answer is whatever the test has set, by
        // default false for not taken. The event is recorded in both cases.
        return takeKeys;
    }
    bool OnKeyUp(uint16_t code, const VoString& name) override {
        keys.push_back({code, name, false});
        return takeKeys;
    }
    bool OnKeyDownQuery(uint16_t code, const VoString& name) override {
        // Queries have a list and an answer of their own, so a test can refuse the query and take
        // the key, or the reverse.
        queries.push_back({code, name, true});
        return takeQueries;
    }
    bool OnKeyUpQuery(uint16_t code, const VoString& name) override {
        queries.push_back({code, name, false});
        return takeQueries;
    }
    void OnGetFocus() override {
        ++gotFocus;
        VoView::OnGetFocus();
    }
    void OnLoseFocus() override {
        ++lostFocus;
        VoView::OnLoseFocus();
    }
    void OnIdle(uint32_t& tick) override {
        ++idles;
        // The callback is optional, and calling an empty std::function throws, hence the check. It
        // runs after the count has gone up and before the base handling.
        if (onIdle) onIdle();
        VoView::OnIdle(tick);
    }

    // Horizontal first: a press at h 12, v 5 is recorded as "down 12,5".
    static std::string Where(const CP_Point& p) { return std::to_string(p.h) + "," + std::to_string(p.v); }

    std::vector<std::string> events;
    std::vector<Key> keys;
    std::vector<Key> queries;
    bool takeKeys = false;
    bool takeQueries = false;
    int gotFocus = 0;
    int lostFocus = 0;
    int idles = 0;
    std::function<void()> onIdle;
};

// Counts the sends of one action pair.
class CountingAction : public VoAction {
public:
    VO_CLASS_NAME("CountingAction")
    void Execute(void*, VoID, int32_t, VoActionData* data) override {
        ++count;
        // Data that is null or of another kind leaves lastInt as it was, -1 before the first
        // integer arrives. The send is counted all the same.
        if (auto* i = dynamic_cast<VoInt32ActionData*>(data)) lastInt = i->GetValue();
    }
    int count = 0;
    int32_t lastInt = -1;
};

// Each test gets a fresh window manager, platform and application. SetUp and TearDown have to
// mirror each other, as much of this state is global and would otherwise reach the next test.
class WindowFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The window manager is reset and the tick count frozen before the platform starts, so the
        // start already sees a known state.
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(true);
        CP_Platform::Start(nullptr, nullptr, "", os::SW_SHOWNORMAL);
        app = new CP_Application();
        app->SwitchTarget(app);
        // The focus view and the view under the mouse are static and outlive a window. They are
        // cleared at both ends of a test, lest they point at views that are gone.
        VOMainWindow::ClearFocusView();
        VoView::ClearViewUnderMouse();
    }
    void TearDown() override {
        // The handler knows the spies by this fixture's address, so they have to be removed while
        // the fixture still exists.
        for (auto& [type, id] : spies)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
        spies.clear();
        VOMainWindow::ClearFocusView();
        VoView::ClearViewUnderMouse();
        // The platform is stopped while the application object still exists; the object is deleted
        // after that.
        CP_Platform::Stop();
        delete app;
        os::testing::ResetWindowManager();
        os::testing::FreezeTickCount(false);
        UiFixture::TearDown();
    }

    // A window of class W read from the member block of interface text.
    template <class W = VOMainWindow>
    VoSmartPtr<W> ReadWindow(const std::string& body) {
        VoMemoryStream stream;
        OpenTextStream(stream, body);
        // W needs a default constructor, as its contents come from the stream alone.
        VoSmartPtr<W> window(new W());
        window->ReadFrom(stream);
        return window;
    }

    // The member block as written, text encoding.
    static std::string Written(VoView& view) {
        VoMemoryStream stream;
        stream.Open();
        UseTextEncoding(stream);
        stream.SetVersion(1.31f);
        view.WriteTo(stream);
        return std::string(reinterpret_cast<const char*>(stream.Data()), stream.GetLength());
    }

    // A spy registered for the pair until the test ends.
    VoSmartPtr<CountingAction> Spy(const VoMessage& message) {
        VoSmartPtr<CountingAction> spy(new CountingAction());
        // The fixture serves as the recipient key, and TearDown needs the same key and pair to
        // take the spy out again. The handler is given a reference of its own.
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(spy), this,
                                            VoFilePair(message.type, message.id));
        spies.emplace_back(message.type, message.id);
        return spy;
    }

    // The outer frame in screen coordinates, whereas ClientRect starts at 0, 0 and leaves out the
    // border. The rectangle starts zeroed, so it has defined values even if the call fills in
    // nothing.
    static os::RECT WindowRect(const VOMainWindow& w) {
        os::RECT r{};
        os::GetWindowRect(w.GetFrameWindow(), &r);
        return r;
    }
    static os::RECT ClientRect(const VOMainWindow& w) {
        os::RECT r{};
        os::GetClientRect(w.GetFrameWindow(), &r);
        return r;
    }
    // A surface pixel as (r, g, b).
    static PxRgbaBytes Surface(const VOMainWindow& w, int x, int y) {
        // A COLORREF keeps red in the lowest byte: 0x00102030 gives r 0x30, g 0x20, b 0x10.
        const os::COLORREF c = os::testing::SurfacePixel(w.GetFrameWindow(), x, y);
        return Rgba(static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                    static_cast<uint8_t>((c >> 16) & 0xFF));
    }

    // Input as the display delivers it, pumped through the queue.
    static void Press(const VOMainWindow& w, int x, int y, bool down,
                      os::input::Button b = os::input::Button::Left) {
        os::input::MouseButton(w.GetFrameWindow(), x, y, b, down);
        // Posting alone would leave the event in the queue. With the pump, the handlers have run
        // by the time the helper returns, and a test can check at once.
        os::testing::PumpMessages();
    }
    static void Click(const VOMainWindow& w, int x, int y) {
        // The press is fully handled before the release is sent, so the release meets whatever the
        // press has changed, such as focus or capture.
        Press(w, x, y, true);
        Press(w, x, y, false);
    }
    static void Move(const VOMainWindow& w, int x, int y) {
        os::input::MouseMove(w.GetFrameWindow(), x, y);
        os::testing::PumpMessages();
    }
    static void Key(int virtualKey, bool down, bool extended = false) {
        os::input::Key(virtualKey, down, extended);
        os::testing::PumpMessages();
    }
    static void Type(int virtualKey, bool extended = false) {
        // Both halves carry the same extended flag, so the release belongs to the key that was
        // pressed.
        Key(virtualKey, true, extended);
        Key(virtualKey, false, extended);
    }

    // Made in SetUp and deleted in TearDown; tests borrow it and must not delete it.
    CP_Application* app = nullptr;
    // The pairs that have a spy, kept so that TearDown can unregister them.
    std::vector<std::pair<VoID, int32_t>> spies;
};

}  // namespace ui_test
