// Whether a program can be run by its bare name: tests that call outside tools skip without them.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace test_support {

inline bool OnPath(const char* program) {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos) end = path.size();
        if (access((path.substr(start, end - start) + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

}  // namespace test_support
