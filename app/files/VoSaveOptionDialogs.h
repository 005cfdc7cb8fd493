// The option dialogs of the image export: JPEG ('QnSj'), GIF ('QnSg'), TIFF ('QnSt') and PNG ('QnSp').
// Each is read from its interface file, given the destination, keeps the option values its controls
// send, and on Save writes the current picture there and sends its close notice (type, 2), which the
// interface file binds to closing the window. The options are kept; only the TIFF dialog's (keep the
// transparency) reaches its writer.
#pragma once

#include "app/messages/AppMessages.h"
#include "core/streamers/VoStreamer.h"
#include "platform/CP_FileSpec.h"
#include "ui/windows/VoWin.h"

class VoSaveOptionDialog : public VoModalWin {
public:
    virtual void SetDestination(const CP_FileSpec& destination) { destination_ = destination; }
    virtual CP_FileSpec GetDestination() const { return destination_; }
    // Hides the dialog, writes the picture (one alert when that fails) and sends the close notice, so
    // the window goes whether or not the file was written.
    virtual void Save();
    virtual void Cancel();
    // Id 1 saves; the others store options. Always true.
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;

    virtual VoID DialogActionType() const = 0;

protected:
    virtual VoSmartPtr<VoStreamer> MakeStreamer() const = 0;
    // Stores the value of an option id of this dialog's type.
    virtual void StoreOption(int32_t id, VoActionData* data) = 0;
    // The GIF dialog names itself as the sender of its cancel notice; the others send without one.
    virtual bool CancelsFromItself() const { return false; }
    void SendCloseNotice(bool fromItself);
    void CopyBase(const VoSaveOptionDialog& other);

    CP_FileSpec destination_;
};

class VoSaveJpegDialog : public VoSaveOptionDialog {
public:
    VO_CLASS_NAME("VoSaveJpegDialog")
    VoView* Clone() override;
    VoID DialogActionType() const override { return jpeg_options_msg::kType; }
    bool ApplyActionData(VoID type, int32_t id, VoActionData* data) override;
    virtual void SetFormatCode(VoID code) { formatCode_ = code; }
    virtual VoID FormatCode() const { return formatCode_; }
    virtual void SetOption4(float v) { option4_ = v; }
    virtual float Option4() const { return option4_; }
    virtual void SetOption5(float v) { option5_ = v; }
    virtual float Option5() const { return option5_; }
    virtual void SetOption6(float v) { option6_ = v; }
    virtual float Option6() const { return option6_; }
    virtual void SetOption7(bool v) { option7_ = v; }
    virtual bool Option7() const { return option7_; }
    virtual void SetOption8(bool v) { option8_ = v; }
    virtual bool Option8() const { return option8_; }

protected:
    VoSmartPtr<VoStreamer> MakeStreamer() const override;
    void StoreOption(int32_t id, VoActionData* data) override;

private:
    VoID formatCode_ = 0;
    float option4_ = 1.0f, option5_ = 1.0f, option6_ = 1.0f;
    bool option7_ = true, option8_ = false;
};

class VoSaveGifDialog : public VoSaveOptionDialog {
public:
    VO_CLASS_NAME("VoSaveGifDialog")
    VoView* Clone() override;
    VoID DialogActionType() const override { return gif_options_msg::kType; }
    virtual void SetOption4(const VoString& v) { option4_ = v; }
    virtual const VoString& Option4() const { return option4_; }
    virtual void SetOption5(const VoString& v) { option5_ = v; }
    virtual const VoString& Option5() const { return option5_; }
    virtual void SetOption6(float v) { option6_ = v; }
    virtual float Option6() const { return option6_; }
    virtual void SetOption7(const VoString& v) { option7_ = v; }
    virtual const VoString& Option7() const { return option7_; }

protected:
    VoSmartPtr<VoStreamer> MakeStreamer() const override;
    void StoreOption(int32_t id, VoActionData* data) override;
    bool CancelsFromItself() const override { return true; }

private:
    VoString option4_, option5_;
    float option6_ = 0.0f;
    VoString option7_;
};

class VoSaveTifDialog : public VoSaveOptionDialog {
public:
    VO_CLASS_NAME("VoSaveTifDialog")
    VoView* Clone() override;
    VoID DialogActionType() const override { return tiff_options_msg::kType; }
    // Its check box for ('QnSt', 3) asks for Option3.
    VoSmartPtr<VoActionData> MakeActionData(void* requester, VoID type, int32_t id) override;
    virtual void SetFormatCode(VoID code) { formatCode_ = code; }
    virtual VoID FormatCode() const { return formatCode_; }
    virtual void SetOption3(bool v) { option3_ = v; }
    virtual bool Option3() const { return option3_; }

protected:
    VoSmartPtr<VoStreamer> MakeStreamer() const override;
    void StoreOption(int32_t id, VoActionData* data) override;

private:
    VoID formatCode_ = 0;
    bool option3_ = false;
};

class VoSavePngDialog : public VoSaveOptionDialog {
public:
    VO_CLASS_NAME("VoSavePngDialog")
    VoView* Clone() override;
    VoID DialogActionType() const override { return png_options_msg::kType; }
    virtual void SetOption4(float v) { option4_ = v; }
    virtual float Option4() const { return option4_; }
    virtual void SetOption3(const VoString& v) { option3_ = v; }
    virtual const VoString& Option3() const { return option3_; }

protected:
    VoSmartPtr<VoStreamer> MakeStreamer() const override;
    void StoreOption(int32_t id, VoActionData* data) override;

private:
    float option4_ = 0.0f;
    VoString option3_;
};

// Reads the dialog the path preference names (a file in the dialogs folder), gives it the destination
// (and the JPEG and TIFF dialogs the format code) and shows it on top of the application window.
// Nothing is shown when the preference, the file or the class is wrong. Returns the dialog shown.
VoSmartPtr<VoSaveOptionDialog> OpenSaveOptionDialog(VoID pathPreference, const CP_FileSpec& destination,
                                                    VoID formatCode);
