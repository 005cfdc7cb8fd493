// The host application object: it keeps the process command line for the start-up, hands out the
// plug-in's picture and takes the processed one back. One lives for the whole run of the program and is
// the current host for the stored-effect applier and the image proxy.
#pragma once

#include <vector>

#include "app/shell/VoHostResultSink.h"
#include "platform/CP_RGBColor.h"

class VOHost : public VoHostResultSink {
public:
    VOHost();
    ~VOHost() override;
    VOHost(const VOHost&) = delete;
    VOHost& operator=(const VOHost&) = delete;

    // The plain host has no picture and takes no result.
    bool GetHostPicture(VoImagePtr& picture, VoImagePtr& mask, uint8_t& mode) override;
    bool SetHostResult(const VoImagePtr& picture, const VoImagePtr& mask) override;

    // The platform's colour chooser on the colour, changed in place when the user confirms. False in
    // every case: a caller looks at the colour itself.
    virtual bool ChooseColor(CP_RGBColor& color);

    // The files named on the command line (native paths, quotes stripped), in their order.
    void SetCommandLine(const std::vector<VoString>& files) { commandLine_ = files; }
    const std::vector<VoString>& GetCommandLine() const { return commandLine_; }

private:
    std::vector<VoString> commandLine_;
};

// The host of a host-mode run: the picture comes from the exchange file, the result goes into the
// exchange state.
class VOHostApp : public VOHost {
public:
    // Reads the exchange file with its pictures and drops an earlier result. Without a mask in the file,
    // a picture with fully transparent pixels whose opaque part does not reach all four edges gets its
    // alpha as the mask. Always true.
    bool GetHostPicture(VoImagePtr& picture, VoImagePtr& mask, uint8_t& mode) override;
    bool SetHostResult(const VoImagePtr& picture, const VoImagePtr& mask) override;
};

// The arguments, each with one pair of surrounding quotes taken off; empty ones left out.
std::vector<VoString> CommandLineFiles(int argc, char** argv);
