#include "app/update/VoUpdateList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace {

constexpr size_t kListByteCap = 4 << 20;

// The tokens of the text form: blanks, tabs, line ends, commas, semicolons and backslashes separate;
// a quoted token keeps them; "//" runs to the end of the line; a brace is a token of its own.
class Tokens {
public:
    explicit Tokens(const std::string& text) : t_(text) {}
    bool Next(std::string& token) {
        token.clear();
        for (;;) {
            while (i_ < t_.size() && IsSeparator(t_[i_]))
                ++i_;
            if (i_ + 1 < t_.size() && t_[i_] == '/' && t_[i_ + 1] == '/') {
                while (i_ < t_.size() && t_[i_] != '\n' && t_[i_] != '\r')
                    ++i_;
                continue;
            }
            break;
        }
        if (i_ >= t_.size()) return false;
        if (t_[i_] == '"') {
            ++i_;
            while (i_ < t_.size() && t_[i_] != '"')
                token += t_[i_++];
            if (i_ < t_.size()) ++i_;
            return true;
        }
        if (t_[i_] == '{' || t_[i_] == '}') {
            token = t_[i_++];
            return true;
        }
        while (i_ < t_.size() && !IsSeparator(t_[i_]) && t_[i_] != '{' && t_[i_] != '}' && t_[i_] != '"')
            token += t_[i_++];
        return true;
    }
    bool AtEnd() const { return i_ >= t_.size(); }

private:
    static bool IsSeparator(char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == ';' || c == '\\';
    }
    const std::string& t_;
    size_t i_ = 0;
};

int32_t ParseSize(const std::string& token) {
    const char* s = token.c_str();
    char* end = nullptr;
    const bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    const long long v = std::strtoll(hex ? s + 2 : s, &end, hex ? 16 : 10);
    if (end == (hex ? s + 2 : s) || v < 0 || v > INT32_MAX) return 0;
    return static_cast<int32_t>(v);
}

bool ParseFlag(const std::string& token) {
    if (token.empty()) return true;
    const char c = token[0];
    return !(c == 'N' || c == 'n' || c == '0' || c == 'F' || c == 'f');
}

}  // namespace

int32_t ParseVersion(const VoString& text) {
    std::string kept;
    for (char c : text)
        if (c != 'v' && c != '.') kept += c;
    size_t i = 0;
    while (i < kept.size() && (kept[i] == ' ' || kept[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < kept.size() && (kept[i] == '+' || kept[i] == '-')) negative = kept[i++] == '-';
    long long v = 0;
    for (; i < kept.size() && kept[i] >= '0' && kept[i] <= '9'; ++i) {
        v = v * 10 + (kept[i] - '0');
        if (v > INT32_MAX) return negative ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int32_t>(negative ? -v : v);
}

void ParseUpdateList(VoUpdateList& list, const std::string& text) {
    Tokens tokens(text);
    std::string token;
    if (!tokens.Next(token)) return;
    list.version = token;
    while (tokens.Next(token) && token != "END") {
        VoUpdateBlock block;
        block.name = token;
        // Up to and including the opening brace.
        bool opened = false;
        while (tokens.Next(token))
            if (token == "{") {
                opened = true;
                break;
            }
        bool closed = !opened;
        while (!closed && int32_t(block.entries.size()) < kMaxUpdateEntriesPerBlock) {
            if (!tokens.Next(token)) break;
            if (token.empty()) continue;
            if (token == "}") {
                closed = true;
                break;
            }
            VoUpdateEntry entry;
            entry.fileName = token;
            std::string archive, destination, size, flag;
            tokens.Next(archive);
            tokens.Next(destination);
            tokens.Next(size);
            tokens.Next(flag);
            entry.archiveName = archive;
            entry.destination = destination;
            entry.size = ParseSize(size);
            entry.flag = ParseFlag(flag);
            block.entries.push_back(entry);
        }
        list.blocks.push_back(std::move(block));
    }
}

bool ReadFileCapped(const std::string& path, std::string& out, uint64_t cap) {
    out.clear();
    // Without blocking: a FIFO in the file's place is refused, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    const bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && uint64_t(st.st_size) <= cap;
    if (ok) {
        out.resize(size_t(st.st_size));
        size_t done = 0;
        while (done < out.size()) {
            const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
            if (n <= 0) break;
            done += size_t(n);
        }
        out.resize(done);
    }
    ::close(fd);
    return ok;
}

bool ReadUpdateList(VoUpdateList& list, const std::string& updatesFolder) {
    if (list.loaded) return false;
    list.loaded = true;
    const std::string path = updatesFolder + "UpdateFile.iqs";
    std::string text;
    const bool ok = ReadFileCapped(path, text, kListByteCap);
    ::unlink(path.c_str());
    if (!ok) return false;
    ParseUpdateList(list, text);
    return true;
}

bool IsPlainArchiveName(const VoString& name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 255) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '_' || c == '-'))
            return false;
    return true;
}

bool SafeRelativePath(const VoString& path, std::string& out) {
    out.clear();
    if (path.empty() || path.size() > 1024 || path[0] == '\\' || path[0] == '/') return false;
    if (path.size() > 1 && path[1] == ':') return false;
    std::string component;
    auto take = [&]() {
        if (component.empty() || component == "." || component == "..") return false;
        if (!out.empty()) out += '/';
        out += component;
        component.clear();
        return true;
    };
    for (char c : path) {
        if (c == '\0' || c == ':') return false;
        if (c == '\\' || c == '/') {
            if (!take()) return false;
        } else {
            component += c;
        }
    }
    return take();
}

std::string WorkListLines(const std::string& unpacked, const std::string& destination) {
    return unpacked + '\r' + destination + '\r';
}
