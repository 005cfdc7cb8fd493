/*
 * Turns the downloaded update list into blocks of file entries. ReadUpdateList reads and deletes
 * the file, then hands its text to ParseUpdateList, which draws tokens one by one from a cursor
 * that never goes back. Broken or short text raises no error; it just gives a shorter or emptier
 * list. Names are stored as they came, so they must be checked before use, an archive name with
 * IsPlainArchiveName.
 */
#include "app/update/VoUpdateList.h"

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
            // A comment is recognised only where a token would start, so a//b stays one token. The
            // outer loop then skips separators again, since another comment may follow.
            if (i_ + 1 < t_.size() && t_[i_] == '/' && t_[i_ + 1] == '/') {
                while (i_ < t_.size() && t_[i_] != '\n' && t_[i_] != '\r')
                    ++i_;
                continue;
            }
            break;
        }
        if (i_ >= t_.size()) return false;
        // An empty pair of quotes gives an empty token and still returns true, so an empty token
        // does not mean the end. Without a closing quote the token runs to the end of the text.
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
    // Held by reference, so the text must outlive the cursor.
    const std::string& t_;
    size_t i_ = 0;
};

int32_t ParseSize(const std::string& token) {
    const char* s = token.c_str();
    char* end = nullptr;
    const bool hex = token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X');
    // Base 10 is given outright, so 010 is 10 and not octal; 0x1F is 31. strtoll stops at the
    // first character that is no digit (12kb gives 12) and clamps on overflow, which the INT32_MAX
    // test turns into 0.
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
            // Next empties its argument before it looks, so fields missing at the end of the text
            // stay empty: size 0, flag true.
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

bool ReadUpdateList(VoUpdateList& list, const std::string& updatesFolder) {
    if (list.loaded) return false;
    // Set before the read, so a failed read is not tried again for this list.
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
