// The program's run-time files in a folder of the tests' own. Tests that run the program's settings and
// interface would otherwise write into the build's run-time folder (the browser's history, thumbnails
// beside the shipped textures, saved preferences) and a later run of the program would find them there.
// The copy holds the build's Orvelle folder with the shipped preferences of the checkout; every other
// entry of the build folder (styles, the interface font) is linked. It is made once a test program and
// removed with everything in it when the program ends.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "os/Module.h"
#include "os/PathMapping.h"

namespace test_support {

class RunTimeFolderCopy {
public:
    RunTimeFolderCopy() {
        namespace fs = std::filesystem;
        char program[1024] = {};
        os::GetModuleFileNameA(nullptr, program, sizeof(program));
        std::string internal = program;
        internal = internal.substr(0, internal.find_last_of('\\'));
        std::string build;
        if (!os::ToNativePath(internal, build)) return;
        char pattern[] = "/tmp/orvelle-runtime-XXXXXX";
        if (!mkdtemp(pattern)) return;
        native_ = pattern;
        std::error_code e;
        for (const fs::directory_entry& entry : fs::directory_iterator(build, e)) {
            const std::string name = entry.path().filename().string();
            if (name == "Orvelle")
                fs::copy(entry.path(), native_ + "/Orvelle", fs::copy_options::recursive, e);
            else
                fs::create_symlink(entry.path(), native_ + "/" + name, e);
        }
        const std::string shipped = std::string(ORVELLE_SOURCE_ROOT) + "/resources/Orvelle/";
        for (const char* name : {"OrvellePreferences.iqu", "OrvelleUserPreferences.iqu"})
            fs::copy_file(shipped + name, native_ + "/Orvelle/" + name, fs::copy_options::overwrite_existing,
                          e);
        base_ = os::FromNativePath(native_) + "\\";
    }
    ~RunTimeFolderCopy() {
        std::error_code e;
        if (!native_.empty()) std::filesystem::remove_all(native_, e);
    }
    RunTimeFolderCopy(const RunTimeFolderCopy&) = delete;
    RunTimeFolderCopy& operator=(const RunTimeFolderCopy&) = delete;

    // The copy in the program's internal form, with a trailing separator (as a base folder is held).
    const std::string& Base() const { return base_; }
    // The copy as this system names it, without a trailing separator.
    const std::string& Native() const { return native_; }

private:
    std::string native_;
    std::string base_;
};

inline const RunTimeFolderCopy& RunTimeCopy() {
    static const RunTimeFolderCopy copy;
    return copy;
}
// The base folder the program's settings are read from and written to in a test.
inline const std::string& RunTimeFolder() {
    return RunTimeCopy().Base();
}

}  // namespace test_support
