// The effects' test picture as scripts/make_test_picture.py draws it, made in a temporary folder of the
// test's own (never the folder the test runs in, which may be the build or the checkout) and read back.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "document/loading/VoImageLoading.h"
#include "os/PathMapping.h"

namespace test_support {

// The picture at w x h; null when the script cannot run.
inline VoSmartPtr<VoImage> ScriptTestPicture(int32_t w, int32_t h) {
    char folder[] = "/tmp/orvelle-test-picture-XXXXXX";
    if (!mkdtemp(folder)) return nullptr;
    const std::string out = std::string(folder) + "/picture.png";
    const std::string command = std::string("python3 \"") + ORVELLE_SOURCE_ROOT +
                                "/scripts/make_test_picture.py\" " + std::to_string(w) + " " +
                                std::to_string(h) + " \"" + out + "\"";
    VoSmartPtr<VoImage> picture;
    if (std::system(command.c_str()) == 0) LoadImageFromPath(picture, os::FromNativePath(out));
    std::error_code error;
    std::filesystem::remove_all(folder, error);
    return picture;
}

}  // namespace test_support
