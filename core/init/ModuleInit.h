// The three start-up lists (early, main, late) that every source file adds its registration functions
// to from a static initialiser. Start runs each list with true in insertion order; stop runs early, main,
// late, each in insertion order, with false.
#pragma once

#include <cstddef>

#include "core/VoTypes.h"

class ModuleInit {
public:
    using Function = void (*)(bool start);
    static constexpr size_t kMaxFunctions = 32768;

    static void AddEarly(Function fn);
    static void Add(Function fn);
    static void AddLate(Function fn);
    // Late-joiner form: adds to the main list, and when the main list has already run, runs fn at once.
    static void AddLateJoiner(Function fn);

    static bool HasRun();
    static void Prepare() {}
    static void StartEarly();
    static void RunAll();
    static void StartLate();
    static void StopEarly();
    static void StopMain();
    static void StopLate();

    // Static-initialiser helpers: `static const ModuleInit::AddToMain reg(&Fn);`
    struct AddToEarly {
        explicit AddToEarly(Function fn) { ModuleInit::AddEarly(fn); }
    };
    struct AddToMain {
        explicit AddToMain(Function fn) { ModuleInit::Add(fn); }
    };
    struct AddToLate {
        explicit AddToLate(Function fn) { ModuleInit::AddLate(fn); }
    };
    struct AddAsLateJoiner {
        explicit AddAsLateJoiner(Function fn) { ModuleInit::AddLateJoiner(fn); }
    };
};

// Folder prefixes and the extension by which interface files are found through the resource catalogue.
extern const VoString kDialogStylesPath;
extern const VoString kClusterStylesPath;
extern const VoString kToolBarStylesPath;
extern const VoString kInterfaceFileExtension;
extern const VoString kDialogStylesDotPath;
