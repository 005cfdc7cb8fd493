// Every test program answers message boxes and dialogs and limits the disk from the scripts of the os
// layer's test support; the shipped program leaves these seams empty.
#include "os/testing.h"

namespace {

const bool kSeamsInstalled = (os::testing::InstallSeams(), true);

}  // namespace
