// The path type of the system: a file or folder named by its containing folder and its own name.
// Paths are internal (Windows) paths: "C:\folder\name".
#pragma once

#include <cstdint>
#include <string>

class CP_FileSpec {
public:
    // The kind code of a folder: the characters "DIR " in memory order (D in the lowest byte).
    static constexpr uint32_t kFolderKind = 0x20524944u;

    CP_FileSpec() = default;
    // From a path, resolved to a full path, as a file.
    explicit CP_FileSpec(const std::string& path) { SetFromPath(path, false); }
    CP_FileSpec(const std::string& path, bool isFolder) { SetFromPath(path, isFolder); }
    CP_FileSpec(const CP_FileSpec&) = default;
    CP_FileSpec& operator=(const CP_FileSpec&) = default;
    virtual ~CP_FileSpec() = default;

    static CP_FileSpec ConstructFromPath(const std::string& path) { return CP_FileSpec(path); }
    static CP_FileSpec ConstructFromPathKind(const std::string& path, bool isFolder) {
        return CP_FileSpec(path, isFolder);
    }

    // Resolves the path (lexically, against the current directory; at most 260 characters) and splits it at
    // its last "\" into folder and name (an empty name when the path ends in "\"). An unresolvable path
    // leaves the spec cleared.
    void SetFromPath(const std::string& path, bool isFolder);
    // Clears, then stores the folder without one trailing "\", the flag and the name.
    void Set(const std::string& name, const std::string& folder, bool isFolder);

    // folder + "\" + name; a folder spec without a folder gives name + "\", a file spec without one "".
    std::string GetFullPath() const;
    const std::string& GetName() const { return name_; }
    std::string NameString() const { return name_; }
    const std::string& GetFolder() const { return folder_; }
    void SetName(const std::string& name) { name_ = name; }
    // Stores the folder without one trailing "\", as Set does.
    void SetFolder(const std::string& folder);
    bool IsFolder() const { return isFolder_ != 0; }
    void Clear();
    bool IsValid() const { return !name_.empty() && !folder_.empty(); }
    void Assign(const CP_FileSpec& other);

    // kFolderKind for a folder; for a file whose name has a "." four characters before its end the code of
    // the dot and the three characters after it (the dot in the most significant byte, case kept); else 0.
    uint32_t GetKind() const;

private:
    uint8_t isFolder_ = 0;
    int16_t reservedVolume_ = 0;
    int32_t reservedFolderId_ = 0;
    std::string name_;
    std::string folder_;
};
