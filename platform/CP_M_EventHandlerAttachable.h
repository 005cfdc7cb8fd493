// Attachments: filters that see messages before a dispatcher or a commander acts on them and may veto.
#pragma once

#include <cstdint>
#include <vector>

// A four-character code, first character most significant ('EVev').
constexpr uint32_t CP_FourCharCode(const char (&s)[5]) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(s[0])) << 24) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(s[2])) << 8) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[3]));
}

// Message codes of the platform layer; the parameter is the event, the command object or the number.
inline constexpr uint32_t kEventDispatchCode = CP_FourCharCode("EVev");
inline constexpr uint32_t kProcessCommandCode = CP_FourCharCode("EVpc");
inline constexpr uint32_t kObeyCommandCode = CP_FourCharCode("EVmc");
inline constexpr uint32_t kEnableCommandCode = CP_FourCharCode("EVen");
inline constexpr uint32_t kAnyMessageCode = CP_FourCharCode("EVan");

class CP_EventHandlerAttachment {
public:
    explicit CP_EventHandlerAttachment(uint32_t messageCode) : message(messageCode) {}
    virtual ~CP_EventHandlerAttachment() = default;
    // True lets the message continue, false vetoes it.
    virtual bool Handle(uint32_t code, intptr_t parameter) = 0;
    // Handle for the attachment's own code (or any code for 'EVan'); true for other codes.
    bool Execute(uint32_t code, intptr_t parameter);

    uint32_t message;
};

class CP_M_EventHandlerAttachable {
public:
    CP_M_EventHandlerAttachable() = default;
    CP_M_EventHandlerAttachable(const CP_M_EventHandlerAttachable&) = delete;
    CP_M_EventHandlerAttachable& operator=(const CP_M_EventHandlerAttachable&) = delete;
    virtual ~CP_M_EventHandlerAttachable();

    // True without attachments; otherwise every attachment in order, without stopping early, and true
    // only when all of them let the message pass.
    virtual bool ExecuteAttachments(uint32_t code, intptr_t parameter);

    // The attachable owns what is attached.
    void AddAttachment(CP_EventHandlerAttachment* attachment);
    // Gives the attachment back to the caller.
    void RemoveAttachment(CP_EventHandlerAttachment* attachment);

private:
    std::vector<CP_EventHandlerAttachment*>* attachments_ = nullptr;
};
