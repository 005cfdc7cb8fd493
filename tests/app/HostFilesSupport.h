// The plug-in's side of the exchange files, written byte by byte as a plug-in would, without the
// program's own codec: big-endian integers, strings as a 16-bit length and the bytes, resolutions as
// little-endian floats.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace host_files {

struct Bytes {
    std::vector<uint8_t> b;
    Bytes& I32(uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            b.push_back(uint8_t(v >> s));
        return *this;
    }
    Bytes& U8(uint8_t v) {
        b.push_back(v);
        return *this;
    }
    Bytes& Str(const std::string& s) {
        b.push_back(uint8_t(s.size() >> 8));
        b.push_back(uint8_t(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    Bytes& Raw(const std::vector<uint8_t>& r) {
        b.insert(b.end(), r.begin(), r.end());
        return *this;
    }
    Bytes& Raw(const std::string& r) {
        b.insert(b.end(), r.begin(), r.end());
        return *this;
    }
    // 72.0f as it lies in memory on a little-endian machine.
    Bytes& Res72() { return Raw(std::vector<uint8_t>{0x00, 0x00, 0x90, 0x42}); }
};

// The header of an image object of w x h with the whole picture as its region and 72 dpi.
inline Bytes& ImageHeader(Bytes& out, const std::string& className, uint32_t w, uint32_t h) {
    out.Str(className).I32(w).I32(h).I32(0).I32(0).I32(w - 1).I32(h - 1).Res72().Res72().U8(0);
    return out;
}

// An RGBA picture whose planes are given channel by channel.
inline Bytes& RgbaPicture(Bytes& out, uint32_t w, uint32_t h, const std::vector<uint8_t>& planes) {
    return ImageHeader(out, "VoImageRgbaBytes", w, h).Raw(planes);
}

// The leading fields: name, list, mode.
inline Bytes Lead(const std::string& name, const std::string& list, uint32_t mode) {
    Bytes out;
    out.I32(uint32_t(name.size()));
    if (!name.empty()) out.Str(name);
    out.I32(uint32_t(list.size()));
    out.Raw(list);
    out.I32(mode);
    return out;
}

inline std::vector<uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
inline void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
inline bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// A fresh data folder with the exchange folder inside, set as $XDG_DATA_HOME for this process; the old
// value comes back when it goes.
class DataHome {
public:
    DataHome() {
        char pattern[] = "/tmp/orvelle-host-XXXXXX";
        root = ::mkdtemp(pattern);
        if (const char* old = std::getenv("XDG_DATA_HOME")) saved_ = old, hadOld_ = true;
        ::setenv("XDG_DATA_HOME", root.c_str(), 1);
        ::mkdir((root + "/Tessaly Software").c_str(), 0700);
        folder = root + "/Tessaly Software/Orvelle_Zorururo/";
        ::mkdir(folder.c_str(), 0700);
    }
    ~DataHome() {
        if (hadOld_)
            ::setenv("XDG_DATA_HOME", saved_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        std::system(("rm -rf '" + root + "'").c_str());
    }
    std::string root, folder;

private:
    std::string saved_;
    bool hadOld_ = false;
};

}  // namespace host_files
