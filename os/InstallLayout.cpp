/*
 * Redirects paths below an installed program's shipped folder to the user's own data and config
 * folders. The layout is worked out once from the running executable's path, unless a test has set
 * another; without a layout, paths pass through unchanged. Reads prefer the user's copy and fall
 * back to the shipped file, writes go to the user's side, and listings name the user's folders
 * ahead of the shipped one.
 */
#include "os/InstallLayout.h"

#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "os/PathMapping.h"

namespace os {

namespace {

// stat follows symbolic links, so a link to a folder counts as a folder.
bool IsFolder(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// lstat does not follow links, so even a dangling link counts as present.
bool Exists(const std::string& native) {
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a slash gives an empty string.
std::string Parent(const std::string& native) {
    const size_t cut = native.find_last_of('/');
    if (cut == std::string::npos) return {};
    return cut == 0 ? "/" : native.substr(0, cut);
}

// An absolute folder from the environment, else $HOME joined with the fallback; empty without either.
std::string UserBase(const char* variable, const char* belowHome) {
    const char* value = std::getenv(variable);
    // A relative value counts as unset, since its meaning would change with the working directory.
    if (value && value[0] == '/') return value;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + belowHome;
    return {};
}

bool StartsWithIgnoringCase(const std::string& text, const std::string& lead) {
    return text.size() >= lead.size() && NamesEqualIgnoringCase(text.substr(0, lead.size()), lead);
}

// The part of a native path below the shipped folder, without a leading '/'; false elsewhere.
bool BelowShipped(const InstallLayout& layout, const std::string& native, std::string& relative) {
    const std::string& root = layout.shipped;
    if (native.compare(0, root.size(), root) != 0) return false;
    if (native.size() == root.size()) {
        relative.clear();
        return true;
    }
    // Without this test a neighbour that merely begins with the same letters, such as
    // "/share/appdata" beside "/share/app", would count as inside.
    if (native[root.size()] != '/') return false;
    relative = native.substr(root.size() + 1);
    return true;
}

// Makes the folders of a path below base, base and its own missing parents included, down to the path's
// own folder. What cannot be made is left for the write itself to report.
void MakeFoldersFor(const std::string& base, const std::string& path) {
    const std::string folder = Parent(path);
    // A folder shorter than base means the path is base itself, and then nothing is made.
    if (folder.size() < base.size() || IsFolder(folder)) return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
}

// Written once, inside DetectOnce's static initializer, and handed out by pointer from then on; it
// must not change later.
InstallLayout detected;
const InstallLayout* DetectOnce() {
    static const InstallLayout* layout = []() -> const InstallLayout* {
        char exe[PATH_MAX];
        // readlink adds no terminating zero, so one byte is kept back for it.
        const ssize_t n = readlink("/proc/self/exe", exe, sizeof(exe) - 1);
        if (n <= 0) return nullptr;
        exe[n] = 0;
        return InstallLayout::Detect(exe, detected) ? &detected : nullptr;
    }();
    return layout;
}

std::atomic<bool> overridden{false};
std::atomic<const InstallLayout*> overrideLayout{nullptr};

}  // namespace

bool InstallLayout::Detect(const std::string& exePath, InstallLayout& layout) {
    const std::string bin = Parent(exePath);
    if (bin.size() < 4 || bin.compare(bin.size() - 4, 4, "/bin") != 0) return false;
    // A styles folder right beside the executable means the program runs from its own folder, so
    // no redirection applies.
    if (IsFolder(bin + "/styles")) return false;
    std::string prefix = Parent(bin);
    // For "/bin/x" the prefix becomes empty, so the shipped path starts with "/share" and not
    // "//share".
    if (prefix == "/") prefix.clear();
    const std::string shipped = prefix + "/share/orvelle";
    if (!IsFolder(shipped + "/styles")) return false;
    const std::string data = UserBase("XDG_DATA_HOME", "/.local/share");
    const std::string config = UserBase("XDG_CONFIG_HOME", "/.config");
    if (data.empty() || config.empty()) return false;
    // Filled in only after every check has passed, so a failed detection leaves the caller's
    // layout untouched.
    layout.shipped = shipped;
    layout.data = data + "/orvelle";
    layout.config = config + "/orvelle";
    return true;
}

const std::string& InstallLayout::UserFolderFor(const std::string& relative) const {
    // "Orvelle/OrvellePreferences.iqu", "Orvelle/OrvelleUserPreferences.iqu.~12-0.tmp" and the like.
    static const std::string kSettingsFolder = "Orvelle/";
    if (StartsWithIgnoringCase(relative, kSettingsFolder)) {
        const std::string name = relative.substr(kSettingsFolder.size());
        std::string lower;
        for (char c : name)
            lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        // Searches inside the name and not just at its end, so a temporary file goes to the same
        // folder as the settings file it is named after. A further subfolder rules the match out.
        if (name.find('/') == std::string::npos && lower.find("preferences.iqu") != std::string::npos)
            return config;
    }
    return data;
}

const InstallLayout* Installed() {
    // The flag is separate from the pointer so that a test can also force "not installed" with a
    // null layout.
    if (overridden.load()) return overrideLayout.load();
    return DetectOnce();
}

void UseInstallLayoutForTesting(const InstallLayout* layout) {
    // The pointer goes first: a reader that sees the flag set then finds the new layout. The reset
    // works in the opposite order.
    overrideLayout.store(layout);
    overridden.store(true);
}

void ResetInstallLayoutForTesting() {
    overridden.store(false);
    overrideLayout.store(nullptr);
}

std::string InstalledReadPath(const std::string& native) {
    const InstallLayout* layout = Installed();
    std::string relative;
    if (!layout || !BelowShipped(*layout, native, relative) || relative.empty()) return native;
    const std::string user = ResolveNativeCase(layout->UserFolderFor(relative) + "/" + relative);
    return Exists(user) ? user : native;
}

// Gives the user's path even where only the shipped file exists, and does not copy that file over.
std::string InstalledWritePath(const std::string& native) {
    const InstallLayout* layout = Installed();
    std::string relative;
    if (!layout || !BelowShipped(*layout, native, relative)) return native;
    const std::string& base = layout->UserFolderFor(relative);
    // The shipped folder itself maps to the data folder, which is not created here.
    if (relative.empty()) return base;
    const std::string user = ResolveNativeCase(base + "/" + relative);
    MakeFoldersFor(base, user);
    return user;
}

std::vector<std::string> InstalledListingFolders(const std::string& nativeFolder) {
    const InstallLayout* layout = Installed();
    std::string folder = nativeFolder;
    const bool slash = !folder.empty() && folder.back() == '/';
    // The trailing slash is taken off for the comparison and put back on the user's folders; a
    // lone "/" is left whole.
    if (slash && folder.size() > 1) folder.pop_back();
    std::string relative;
    if (!layout || !BelowShipped(*layout, folder, relative)) return {nativeFolder};
    const std::string tail = relative.empty() ? std::string() : "/" + relative;
    std::vector<std::string> folders;
    // Both user folders are tried, since one relative folder can hold settings in config and other
    // files in data. The shipped folder comes last, which suits a caller that keeps the first file
    // of each name; repeated names are not removed here.
    for (const std::string* base : {&layout->config, &layout->data}) {
        const std::string user = ResolveNativeCase(*base + tail);
        if (IsFolder(user)) folders.push_back(slash ? user + "/" : user);
    }
    folders.push_back(nativeFolder);
    return folders;
}

}  // namespace os
