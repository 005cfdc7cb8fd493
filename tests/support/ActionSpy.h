// Records what is sent on chosen action pairs, in order, for tests of panels and their effects.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/actions/VoActionData.h"
#include "core/actions/VoActionHandler.h"

// One execution seen by the spy.
struct Sent {
    void* sender;
    VoID type;
    int32_t id;
    VoSmartPtr<VoActionData> data;

    // The text of a string payload, "(none)" without a payload, "(other)" for another kind.
    std::string Text() const {
        if (!data) return "(none)";
        auto* s = dynamic_cast<VoStringActionData*>(data.Get());
        return s ? s->GetString() : "(other)";
    }
};

// Records every execution of the pairs it watches, in order.
class ActionSpy {
public:
    ActionSpy() = default;
    ActionSpy(const ActionSpy&) = delete;
    ActionSpy& operator=(const ActionSpy&) = delete;
    virtual ~ActionSpy() {
        for (const auto& [type, id] : pairs_)
            VoActionHandler::Get().RemoveRecipient(this, VoFilePair(type, id));
    }

    void Watch(VoMessage message) {
        pairs_.emplace_back(message.type, message.id);
        VoActionHandler::Get().AddRecipient(VoSmartPtr<VoAction>(new Recorder(this)), this, message);
    }
    // A pair the test's own interface text gives.
    void Watch(VoID type, int32_t id) { Watch(VoFilePair(type, id)); }
    std::vector<Sent> seen;
    // The watched pairs whose controls were asked to refresh, in order.
    std::vector<std::pair<VoID, int32_t>> refreshed;

    // The ids seen for one type, in order.
    std::vector<int32_t> Ids(VoID type) const {
        std::vector<int32_t> ids;
        for (const Sent& s : seen)
            if (s.type == type) ids.push_back(s.id);
        return ids;
    }
    bool AskedForRender() const { return !Ids(FourCC("DOCV")).empty(); }
    // The texts sent to one pair, in order.
    std::vector<std::string> Texts(VoID type, int32_t id) const {
        std::vector<std::string> texts;
        for (const Sent& s : seen)
            if (s.type == type && s.id == id) texts.push_back(s.Text());
        return texts;
    }
    std::vector<std::string> Texts(VoMessage message) const { return Texts(message.type, message.id); }

private:
    struct Recorder : VoAction {
        VO_CLASS_NAME("VoTestActionRecorder")
        explicit Recorder(ActionSpy* spy) : spy_(spy) {}
        void Execute(void* sender, VoID type, int32_t id, VoActionData* data) override {
            VoSmartPtr<VoActionData> kept;
            kept = data;
            spy_->seen.push_back({sender, type, id, kept});
        }
        void Refresh(VoID type, int32_t id) override { spy_->refreshed.emplace_back(type, id); }
        ActionSpy* spy_;
    };

    std::vector<std::pair<VoID, int32_t>> pairs_;
};
