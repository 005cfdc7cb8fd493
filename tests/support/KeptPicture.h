// Where a test keeps a picture for a person to look at.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace test_support {

// test-pictures, a folder of the tests' own where they run, never among the program's run-time files
// beside them.
inline std::string KeptPicture(const std::string& name) {
    std::error_code e;
    std::filesystem::create_directories("test-pictures", e);
    return "test-pictures/" + name;
}

}  // namespace test_support
