// The application object: runs the UI thread's event loop and ends the command chain.
#pragma once

#include <cstdint>

#include "platform/CP_Event.h"
#include "platform/CP_M_Commander.h"
#include "platform/CP_M_EventDispatcher.h"

class CP_Application : public CP_M_EventDispatcher, public CP_M_Commander {
public:
    CP_Application();
    ~CP_Application() override;

    // The loop: fetch one message without waiting, let the 'EVev' attachments veto, dispatch, give idle
    // time (also when nothing came), sleep 1 ms; until quit. A CP_BaseException ends it after its report.
    virtual void Run();
    virtual void StartUp() {}
    virtual void ApplicationHook() {}
    // 9 quits (AttemptQuit's answer), 18 runs DoApplicationCommand (0); others go up the chain.
    int32_t ObeyCommand(int32_t command) override;
    virtual int32_t ObeyApplicationItem(int16_t, int16_t) { return -1; }
    void FindCommandStatus(int32_t command) override;
    virtual void DoApplicationCommand() {}
    // Closes every window (the user may refuse); quits when all closed.
    virtual bool AttemptQuit();
    virtual bool GetNextEvent(CP_Event& event);
    virtual void MakeMenuBarAndClipboard();
    virtual void BuildMenuBar();
    virtual void MenuBarHook() {}
    virtual void ClipboardHook() {}
    virtual bool AllowApplicationEvent(intptr_t) { return true; }
    // A file dropped on one of the windows: a document application opens it and answers true; the
    // plain application ignores it.
    virtual bool OpenDroppedFile(const class CP_FileSpec&) { return false; }

    bool IsQuitting() const { return quit_ != 0; }
    // Paints now every window of this thread that waits for a paint (a closed dialog's area, say), which
    // the queue would give only once it is empty: before long work that keeps it from emptying.
    static void PaintPendingWindows();

    // How AttemptQuit closes the windows: answers whether all of them closed. Without one (no desktop)
    // every window counts as closed. The desktop installs itself here.
    using CloseAllWindowsHook = bool (*)();
    static void SetCloseAllWindowsHook(CloseAllWindowsHook hook);

protected:
    uint8_t quit_ = 0;
};
