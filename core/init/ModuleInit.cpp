#include "core/init/ModuleInit.h"

#include <vector>

namespace {

// Function-local statics: the lists must exist before any other file's static initialiser adds to them.
struct Entry {
    ModuleInit::Function fn;
    bool started;  // already run with true (a late joiner runs itself when it joins)
};

struct Lists {
    std::vector<Entry> early;
    std::vector<Entry> main;
    std::vector<Entry> late;
    bool hasRun = false;
};

Lists& TheLists() {
    static Lists lists;
    return lists;
}

void Append(std::vector<Entry>& list, ModuleInit::Function fn, bool started = false) {
    if (fn) list.push_back({fn, started});
}

// The size is read at every step: a function appended during the pass runs in the same pass. Entries are
// copied out before the call, since the call may grow the list.
void RunList(std::vector<Entry>& list, bool start) {
    for (size_t i = 0; i < list.size() && i < ModuleInit::kMaxFunctions; ++i) {
        if (start) {
            if (list[i].started) continue;
            list[i].started = true;
        }
        ModuleInit::Function fn = list[i].fn;
        fn(start);
    }
}

}  // namespace

const VoString kDialogStylesPath = ".Styles\\Dialogs\\";
const VoString kClusterStylesPath = ".Styles\\Controls\\Clusters\\";
const VoString kToolBarStylesPath = ".\\Styles\\ToolBars\\";
const VoString kInterfaceFileExtension = ".iqu";
const VoString kDialogStylesDotPath = ".\\Styles\\Dialogs\\";

void ModuleInit::AddEarly(Function fn) { Append(TheLists().early, fn); }
void ModuleInit::Add(Function fn) { Append(TheLists().main, fn); }
void ModuleInit::AddLate(Function fn) { Append(TheLists().late, fn); }

void ModuleInit::AddLateJoiner(Function fn) {
    if (!fn) return;
    bool run = TheLists().hasRun;
    Append(TheLists().main, fn, run);
    if (run) fn(true);
}

bool ModuleInit::HasRun() { return TheLists().hasRun; }

void ModuleInit::StartEarly() { RunList(TheLists().early, true); }

void ModuleInit::RunAll() {
    TheLists().hasRun = true;
    RunList(TheLists().main, true);
}

void ModuleInit::StartLate() {
    TheLists().hasRun = true;
    RunList(TheLists().late, true);
}

void ModuleInit::StopEarly() { RunList(TheLists().early, false); }
void ModuleInit::StopMain() { RunList(TheLists().main, false); }
void ModuleInit::StopLate() { RunList(TheLists().late, false); }
