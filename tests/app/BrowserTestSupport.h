// Fixture of the browser views' tests: the authored row and item files in a temporary base folder under
// a headless host window, folder trees made on disk, and a recorder that writes down every action of the
// browser's pairs as text at the moment it is delivered (send lists point into their sender).
#pragma once

#include <string>
#include <vector>

#include "app/messages/AppMessages.h"
#include "core/actions/VoActionHandler.h"
#include "core/actions/VoKelSendListActionData.h"
#include "core/actions/VoSpecActionData.h"
#include "core/actions/VoStringPairActionData.h"
#include "core/actions/VoStringTripActionData.h"
#include "ui/UiTestHost.h"

namespace browser_test {

using ui_test::Id;

// One delivered action: "KeFl 3 x.png,y.iqp", "spec 110 C:\...\x.png", "PFFC 1001 0".
class BrowserSpy {
public:
    BrowserSpy() = default;
    BrowserSpy(const BrowserSpy&) = delete;
    BrowserSpy& operator=(const BrowserSpy&) = delete;
    ~BrowserSpy() {
        for (const auto& [type, id] : pairs_)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
    }
    void Watch(const VoMessage& message) {
        pairs_.emplace_back(message.type, message.id);
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Recorder(this)), this,
                                            VoFilePair(message.type, message.id));
    }
    // Every pair the browser views send or answer.
    void WatchAll() {
        for (const VoMessage& message :
             std::vector<VoMessage>{kel_msg::kListRowFiles, kel_msg::kApplyExpansion, kel_msg::kDeselectRows,
                                    kel_msg::kReportFile, kel_msg::kItemsPlain, kel_msg::kFiles,
                                    kel_msg::kSelectName, kel_msg::kTreeExpanded, kel_msg::kChosenFile,
                                    kel_msg::kReportImage, kel_msg::kChoose, kel_msg::kImagesLaidOut})
            Watch(message);
    }
    std::vector<std::string> seen;
    void Clear() { seen.clear(); }
    // The entries of one pair, without their pair.
    std::vector<std::string> Of(const VoMessage& message) const {
        const std::string prefix = Code(message.type) + " " + std::to_string(message.id);
        std::vector<std::string> out;
        for (const std::string& s : seen)
            if (s.rfind(prefix, 0) == 0)
                out.push_back(s.size() > prefix.size() ? s.substr(prefix.size() + 1) : "");
        return out;
    }
    // The pairs alone, in order.
    std::vector<std::string> Pairs() const {
        std::vector<std::string> out;
        for (const std::string& s : seen) {
            const size_t second = s.find(' ', s.find(' ') + 1);
            out.push_back(s.substr(0, second));
        }
        return out;
    }

private:
    static std::string Describe(VoActionData* data) {
        if (!data) return "(none)";
        if (auto* list = dynamic_cast<VoKelSendListActionData*>(data)) {
            std::string names;
            if (!list->GetList()) return "(no list)";
            for (const VoKelSendItem& item : *list->GetList())
                names += (names.empty() ? "" : ",") + item.GetName();
            return names;
        }
        if (auto* spec = dynamic_cast<VoSpecActionData*>(data)) return spec->GetSpec().GetFullPath();
        if (auto* trip = dynamic_cast<VoStringTripActionData*>(data))
            return trip->GetString1() + "|" + trip->GetString2() + "|" + trip->GetString3();
        if (auto* pair = dynamic_cast<VoStringPairActionData*>(data))
            return pair->GetString1() + "|" + pair->GetString2();
        if (auto* text = dynamic_cast<VoStringActionData*>(data)) return text->GetString();
        if (auto* value = dynamic_cast<VoInt32ActionData*>(data)) return std::to_string(value->GetValue());
        if (dynamic_cast<VoPointActionData*>(data)) return "point";
        if (auto* b = dynamic_cast<VoBoolActionData*>(data)) return b->GetBool() ? "true" : "false";
        return "(other)";
    }
    static std::string Code(VoID type) {
        return {char(type >> 24), char(type >> 16), char(type >> 8), char(type)};
    }
    struct Recorder : VoAction {
        VO_CLASS_NAME("VoTestBrowserRecorder")
        explicit Recorder(BrowserSpy* spy) : spy_(spy) {}
        void Execute(void*, VoID type, int32_t id, VoActionData* data) override {
            spy_->seen.push_back(Code(type) + " " + std::to_string(id) + " " + Describe(data));
        }
        BrowserSpy* spy_;
    };
    std::vector<std::pair<VoID, int32_t>> pairs_;
};

// The authored browser files copied into the base folder, a host window to attach views to.
class BrowserFixture : public ui_test::HostFixture {
protected:
    void SetUp() override {
        ui_test::HostFixture::SetUp();
        for (const char* name : {"KelTreeItem.iqu", "KelFileItem.iqu", "KelImageItem.iqu"})
            temp.WriteFile(std::string("styles/kel/") + name, SourceFile(std::string("styles/kel/") + name));
    }
    static std::string SourceFile(const std::string& relative) {
        std::string path = std::string(ORVELLE_SOURCE_ROOT) + "/" + relative;
        FILE* f = std::fopen(path.c_str(), "rb");
        std::string bytes;
        if (!f) return bytes;
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
            bytes.append(buffer, n);
        std::fclose(f);
        return bytes;
    }
    // Long enough after the last press that the next one is a press of its own, not a double click.
    static void Later() { os::testing::AdvanceTickCount(5000); }
    // A view of the class read from its braced members as an interface file holds them, attached to the
    // host.
    template <class T>
    VoSmartPtr<T> Attach(const std::string& body) {
        VoMemoryStream stream;
        ui_test::OpenTextStream(stream, body + " END");
        VoSmartPtr<T> view(new T());
        view->ReadFrom(stream);
        host->AddSubView(view, false);
        return view;
    }
    // The base folder's internal path of a relative one ('/' separators).
    std::string Internal(const std::string& relative) const {
        std::string out = temp.Internal(relative);
        for (char& c : out)
            if (c == '/') c = '\\';
        return out;
    }
    // A PNG of w x h in one colour.
    void Png(const std::string& relative, int32_t w = 8, int32_t h = 6,
             PxRgbaBytes colour = ui_test::Rgba(200, 40, 40)) {
        WritePng(relative, *ui_test::Solid(w, h, colour));
    }
};

}  // namespace browser_test
