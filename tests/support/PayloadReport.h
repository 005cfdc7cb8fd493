// A wrong payload's debug line as a test compares it: without the receiving place's name, which is a
// lambda's or a class's as the compiler names it. Nothing written gives "".
#pragma once

#include <string>

inline std::string PayloadReport(const std::string& log) {
    const size_t at = log.find(": ('");
    return at == std::string::npos ? log : log.substr(at + 2);
}
