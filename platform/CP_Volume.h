// A drive letter of the machine (index 0 = "A"). There is one virtual drive, "C:\", the Linux root. A
// volume may instead stand for a folder that is shown as a root of its own (the user's home folder).
#pragma once

#include <cstdint>
#include <string>

class CP_Volume {
public:
    explicit CP_Volume(int16_t index = 0) : index_(index) {}
    CP_Volume(const CP_Volume&) = default;
    CP_Volume& operator=(const CP_Volume&) = default;
    virtual ~CP_Volume() = default;

    // The user's home folder as a volume; its name is empty when there is none.
    static CP_Volume HomeFolder();

    int16_t GetIndex() const { return index_; }
    // The drive root "C:\" for index 2; empty when the machine reports no drive at all. A folder volume
    // names its folder, with a trailing "\".
    std::string GetName() const;
    bool IsFolderVolume() const { return folder_ && !root_.empty(); }

private:
    int16_t index_;
    bool folder_ = false;
    std::string root_;
};
