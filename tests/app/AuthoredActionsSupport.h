// The "Actions { ... }" block of a view entry in a shipped interface file, so that a test's view binds
// exactly what the program's view binds.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace docview_test {

// The block that follows the first "Actions" after the entry's class name, braces matched; empty when
// the file, the entry or a whole block is missing.
inline std::string AuthoredActions(const std::string& relativePath, const std::string& className) {
    std::ifstream source(std::string(ORVELLE_SOURCE_ROOT) + "/" + relativePath, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(source)), std::istreambuf_iterator<char>());
    const size_t entry = text.find(className + " {");
    if (entry == std::string::npos) return {};
    const size_t from = text.find("Actions", entry);
    const size_t open = from == std::string::npos ? from : text.find('{', from);
    if (open == std::string::npos) return {};
    int depth = 0;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        if (text[i] == '}' && --depth == 0) return text.substr(from, i + 1 - from);
    }
    return {};
}

}  // namespace docview_test
