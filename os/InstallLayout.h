// Where the program's own folder is when it is installed under a prefix.
//
// Run from its build folder the program's folder is the build folder, holding styles/ and resources/,
// and the program writes its settings there. Installed, the executable is <prefix>/bin/orvelle and its
// run-time files are in <prefix>/share/orvelle, which its user usually cannot write. The program's own
// folder is then that shipped folder, seen through the user's folders: a read finds the user's copy of a
// file first and the shipped one after it, a write goes to the user's folder, a listing shows both, and
// nothing is ever written under the prefix. Settings files go to $XDG_CONFIG_HOME/orvelle, everything
// else to $XDG_DATA_HOME/orvelle.
#pragma once

#include <string>
#include <vector>

namespace os {

struct InstallLayout {
    std::string shipped;  // native, no trailing '/': <prefix>/share/orvelle
    std::string data;     // native, no trailing '/': $XDG_DATA_HOME/orvelle
    std::string config;   // native, no trailing '/': $XDG_CONFIG_HOME/orvelle

    // The layout of an executable at exePath (native, absolute): set when it lies in a folder named
    // "bin" with ../share/orvelle/styles beside it and no styles/ of its own. The user's folders come
    // from the environment ($XDG_DATA_HOME, $XDG_CONFIG_HOME, else below $HOME).
    static bool Detect(const std::string& exePath, InstallLayout& layout);

    // The user's folder a file of the shipped folder is written to: the settings files (the
    // preference files of the "Orvelle" folder and their temporary siblings) to the configuration
    // folder, everything else to the data folder. relative has no leading '/'.
    const std::string& UserFolderFor(const std::string& relative) const;
};

// The layout of this process, detected once from /proc/self/exe; null when the program runs from a
// build folder.
const InstallLayout* Installed();
// Tests set a layout (or none) for the process; the detected one is used again after a reset.
void UseInstallLayoutForTesting(const InstallLayout* layout);
void ResetInstallLayoutForTesting();

// A native path below the shipped folder as it reads: the user's copy when there is one, else the
// shipped file. Other paths are returned as they are.
std::string InstalledReadPath(const std::string& native);
// A native path below the shipped folder as it is written: in the user's folder, whose missing folders
// down to the file's own are made. Other paths are returned as they are.
std::string InstalledWritePath(const std::string& native);
// The native folders a listing of a folder shows, the user's first; the folder itself elsewhere.
std::vector<std::string> InstalledListingFolders(const std::string& nativeFolder);

}  // namespace os
