// Reading a tool bar shipped in styles/ToolBars as the program reads it, and its tools of one class.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/streaming/VoMemoryStream.h"
#include "ui/UiTestSupport.h"
#include "ui/views/VoView.h"

namespace toolbar_test {

// The bar's root view, or null when the file is missing.
inline VoSmartPtr<VoView> ReadShippedToolBar(const std::string& name) {
    const std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/styles/ToolBars/" + name + ".iqu";
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return nullptr;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        text.append(buffer, n);
    std::fclose(f);
    // The root follows the header line; a bar shown as a window has a VoWin root, read here as a view.
    const size_t header = text.find('\n');
    if (header == std::string::npos) return nullptr;
    const size_t body = header + 1;
    VoMemoryStream stream;
    ui_test::OpenTextStream(stream, text.substr(body), 1.31f);
    VoSmartPtr<VoView> bar(new VoView());
    bar->ReadFrom(stream);
    return bar;
}

// The bar's direct subviews of the class T, in order.
template <class T>
std::vector<T*> ToolsOf(VoView& bar) {
    std::vector<T*> tools;
    for (const auto& child : bar.SubViews())
        if (auto* t = dynamic_cast<T*>(child.Get())) tools.push_back(t);
    return tools;
}

}  // namespace toolbar_test
