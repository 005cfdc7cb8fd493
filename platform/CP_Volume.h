// A drive letter of the machine (index 0 = "A"). There is one virtual drive, "C:\", the Linux root.
#pragma once

#include <cstdint>
#include <string>

class CP_Volume {
public:
    explicit CP_Volume(int16_t index = 0) : index_(index) {}
    CP_Volume(const CP_Volume&) = default;
    CP_Volume& operator=(const CP_Volume&) = default;
    virtual ~CP_Volume() = default;

    int16_t GetIndex() const { return index_; }
    // The drive root "C:\" for index 2; empty when the machine reports no drive at all.
    std::string GetName() const;

private:
    int16_t index_;
};
