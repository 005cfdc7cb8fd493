#include "os/CommonDialogs.h"

#include <deque>
#include <mutex>

#include "os/testing_dialogs.h"

namespace os {

namespace testing {
namespace {
struct Answer {
    bool cancel = true;
    COLORREF color = 0;
    std::vector<std::string> files;
};
struct DialogScript {
    std::mutex mutex;
    std::deque<Answer> answers;
    std::vector<DialogRecord> shown;
};
DialogScript& Script() {
    static DialogScript s;
    return s;
}
}  // namespace

void ScriptColorAnswer(COLORREF color) {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Answer a;
    a.cancel = false;
    a.color = color;
    Script().answers.push_back(a);
}
void ScriptDialogCancel() {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Script().answers.push_back(Answer{});
}
const std::vector<DialogRecord>& ShownDialogs() {
    return Script().shown;
}
void ClearDialogs() {
    std::lock_guard<std::mutex> lock(Script().mutex);
    Script().answers.clear();
    Script().shown.clear();
}

bool TakeColorAnswer(const DialogRecord& record, COLORREF& color, bool& cancelled) {
    DialogScript& s = Script();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.shown.push_back(record);
    if (s.answers.empty()) return false;
    Answer a = s.answers.front();
    s.answers.pop_front();
    cancelled = a.cancel;
    color = a.color;
    return true;
}
}  // namespace testing

namespace {
ColorDialogProvider g_colorProvider = nullptr;
}

void SetColorDialogProvider(ColorDialogProvider provider) {
    g_colorProvider = provider;
}

BOOL ChooseColorA(CHOOSECOLORA* choose) {
    if (!choose) return FALSE;
    testing::DialogRecord record;
    record.kind = "color";
    record.owner = choose->hwndOwner;
    record.initialColor = (choose->Flags & CC_RGBINIT) ? choose->rgbResult : 0;
    COLORREF color = 0;
    bool cancelled = false;
    if (testing::TakeColorAnswer(record, color, cancelled)) {
        if (cancelled) return FALSE;
        choose->rgbResult = color & 0x00FFFFFF;
        return TRUE;
    }
    if (g_colorProvider && g_colorProvider(choose->hwndOwner, record.initialColor, color)) {
        choose->rgbResult = color & 0x00FFFFFF;
        return TRUE;
    }
    return FALSE;
}

}  // namespace os
