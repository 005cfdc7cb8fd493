// Records, in order, every send on the pairs it watches as the controls' tests compare them: sender,
// pair, payload class, payload value as text and the Update flag.
#pragma once

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>
#include <vector>

#include "support/ActionSpy.h"
#include "ui/views/VoIDData.h"
#include "ui/views/VoToolTipActionData.h"

namespace ui_test {

struct ActionRecord {
    void* sender;
    VoID type;
    int32_t id;
    std::string payload;  // class name, "" without a payload
    std::string value;    // see ActionRecorder::ValueText
    bool update;

    bool operator==(const ActionRecord&) const = default;
};

class ActionRecorder : public ActionSpy {
public:
    ActionRecorder() = default;
    explicit ActionRecorder(std::initializer_list<VoMessage> messages) {
        for (const VoMessage& message : messages)
            Watch(message);
    }
    using ActionSpy::Watch;
    void Watch(const char* type, int32_t id) { ActionSpy::Watch(FourCC(type), id); }

    static VoID FourCC(const char* s) {
        return (VoID(uint8_t(s[0])) << 24) | (VoID(uint8_t(s[1])) << 16) | (VoID(uint8_t(s[2])) << 8) |
               uint8_t(s[3]);
    }

    std::vector<ActionRecord> Records() const {
        std::vector<ActionRecord> out;
        for (const Sent& s : seen)
            out.push_back({s.sender, s.type, s.id, ClassOf(s.data.Get()), ValueText(s.data.Get()),
                           s.data ? s.data->GetUpdate() : false});
        return out;
    }
    // The records of one pair, in order.
    std::vector<ActionRecord> Records(const VoMessage& message) const {
        std::vector<ActionRecord> out;
        for (const ActionRecord& r : Records())
            if (r.type == message.type && r.id == message.id) out.push_back(r);
        return out;
    }
    size_t Count(const VoMessage& message) const { return Records(message).size(); }
    // "TYPE id: value", one per send, in order: the compact form for sequence checks.
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const ActionRecord& r : Records())
            out.push_back(FourCCString(r.type) + " " + std::to_string(r.id) + ": " + r.value);
        return out;
    }
    void Clear() { seen.clear(); }

    static std::string ClassOf(const VoActionData* data) {
        if (!data) return "";
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*data).name(), nullptr, nullptr, &status);
        std::string out = status == 0 && name ? name : typeid(*data).name();
        std::free(name);
        return out;
    }
    // Integers and floats as numbers, bools as true/false, strings as themselves, ids as their four
    // characters, points "x,y", colours "r,g,b,a", tool tips "kind text @h,v"; other payloads "".
    static std::string ValueText(const VoActionData* data) {
        if (!data) return "";
        if (auto* t = dynamic_cast<const VoToolTipActionData*>(data))
            return std::to_string(t->GetKind()) + " " + t->GetText() + " @" +
                   std::to_string(t->GetAnchor().h) + "," + std::to_string(t->GetAnchor().v);
        if (auto* i = dynamic_cast<const VoInt32ActionData*>(data)) return std::to_string(i->GetValue());
        if (auto* f = dynamic_cast<const VoFloatActionData*>(data)) {
            char text[32];
            std::snprintf(text, sizeof text, "%g", f->GetValue());
            return text;
        }
        if (auto* b = dynamic_cast<const VoBoolActionData*>(data)) return b->GetBool() ? "true" : "false";
        if (auto* s = dynamic_cast<const VoStringActionData*>(data)) return s->GetString();
        if (auto* d = dynamic_cast<const VoIDData*>(data)) return FourCCString(d->GetID());
        if (auto* p = dynamic_cast<const VoPointActionData*>(data))
            return std::to_string(p->GetPoint().x) + "," + std::to_string(p->GetPoint().y);
        if (auto* c = dynamic_cast<const VoColorActionData*>(data)) {
            const PxRgba64& k = c->GetColor();
            return std::to_string(k.r) + "," + std::to_string(k.g) + "," + std::to_string(k.b) + "," +
                   std::to_string(k.a);
        }
        return "";
    }
};

}  // namespace ui_test
