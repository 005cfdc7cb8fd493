#include <gtest/gtest.h>

#include "os/ExternalChooser.h"

namespace {

using Args = std::vector<std::string>;

TEST(ExternalChooser, FileFilterArguments) {
    const Args filters = {"BMP files", "*.BMP", "Pictures | all", "*.PNG;*.jpg; *.TIF", "Nothing", ""};
    struct Case {
        const char* what;
        Args filters;
        unsigned index;
        Args expected;
    };
    const Case cases[] = {
        {"no list", {}, 0, {}},
        {"first chosen by default, lower-case patterns added, '|' kept out of names",
         filters,
         0,
         {"--file-filter=BMP files | *.BMP *.bmp",
          "--file-filter=Pictures / all | *.PNG *.png *.jpg *.TIF *.tif"}},
        {"the chosen one comes first, the others keep their order",
         filters,
         2,
         {"--file-filter=Pictures / all | *.PNG *.png *.jpg *.TIF *.tif",
          "--file-filter=BMP files | *.BMP *.bmp"}},
        {"an index past the list means the first",
         filters,
         9,
         {"--file-filter=BMP files | *.BMP *.bmp",
          "--file-filter=Pictures / all | *.PNG *.png *.jpg *.TIF *.tif"}},
        {"a description without its pattern is dropped", {"Lonely"}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(os::chooser::FileFilterArguments(c.filters, c.index), c.expected);
    }
}

}  // namespace
