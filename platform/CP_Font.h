// The canvas's font: name and size, and the logical-font record of the font a context has.
#pragma once

#include <cstdint>
#include <string>

#include "os/Gdi.h"

class CP_Canvas;

class CP_Font {
public:
    explicit CP_Font(CP_Canvas* canvas) : canvas_(canvas) {}
    // Puts the stock fixed system font back into a bound context and deletes the handle.
    ~CP_Font();
    CP_Font(const CP_Font&) = delete;
    CP_Font& operator=(const CP_Font&) = delete;

    // Reads the record of the context's current font (the font stays selected).
    void ReadFrom(os::HDC dc);
    void Select(os::HDC dc);
    void SetHandle(os::HFONT font) { font_ = font; }
    os::HFONT GetHandle() const { return font_; }
    const os::LOGFONTA& GetRecord() const { return record_; }
    const std::string& GetName() const { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    int16_t GetSize() const { return size_; }
    void SetSize(int16_t size) { size_ = size; }

private:
    CP_Canvas* canvas_;
    std::string name_;
    int16_t size_ = 12;
    os::HFONT font_ = nullptr;
    os::LOGFONTA record_;
};
