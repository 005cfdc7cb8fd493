// A script of scripts/ run over a root folder with options, as a generator test runs it: its exit status
// and what it printed (standard error with its output).
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

struct ScriptRun {
    int status = -1;
    std::string output;
};

inline ScriptRun RunScript(const char* script, const std::filesystem::path& root,
                           const std::string& options) {
    const std::string command = std::string("python3 \"") + ORVELLE_SOURCE_ROOT + "/scripts/" + script +
                                "\" \"" + root.string() + "\" " + options + " 2>&1";
    ScriptRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 512> chunk;
    while (fgets(chunk.data(), chunk.size(), pipe))
        run.output += chunk.data();
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// A file a script wrote, whole (empty when there is none).
inline std::string ReadWritten(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test_support
