// The command chain: every commander has a super commander, one commander of the process is the
// current target, and what a commander does not handle goes up to its super commander, ending at the
// application. The same chain enables menu items.
#pragma once

#include <cstdint>

#include "platform/CP_M_EventHandlerAttachable.h"

// A command object: ProcessCommand executes it.
class CP_Command {
public:
    virtual ~CP_Command() = default;
    virtual void Execute() = 0;
};

class CP_M_Commander : public virtual CP_M_EventHandlerAttachable {
public:
    static constexpr uint8_t kOnDuty = 0;
    static constexpr uint8_t kOffDuty = 2;
    static constexpr int32_t kNotHandled = -1;
    // Commands with a fixed meaning.
    static constexpr int32_t kCloseCommand = 3;
    static constexpr int32_t kQuitCommand = 9;
    static constexpr int32_t kApplicationCommand = 18;

    explicit CP_M_Commander(CP_M_Commander* superCommander = nullptr);
    // Hands the duty up the chain (or to the application commander), so the current target never
    // points to a destroyed commander.
    ~CP_M_Commander() override;

    // Runs the 'EVpc' attachments, then executes the object; when executing throws, the object is
    // deleted and the call returns normally.
    virtual void ProcessCommand(CP_Command* command);
    virtual bool AllowBeTarget() { return true; }
    // -1 when not handled. The base passes the number up after the super commander's 'EVmc'
    // attachments (a veto answers 1, handled).
    virtual int32_t ObeyCommand(int32_t command);
    // A menu item by menu and item number: passed up the chain; -1 at its end.
    virtual int32_t ObeyMenuItem(int16_t menu, int16_t item);
    // Enabling is a side effect: the commander that knows the command enables it in the menu bar.
    virtual void FindCommandStatus(int32_t command);
    virtual bool KeyDown(char character, intptr_t data) { return HandleKey(character, data); }
    virtual bool KeyUp(char character, intptr_t data) { return HandleKeyUp(character, data); }
    virtual bool HandleCommandKey(int32_t, intptr_t) { return false; }
    virtual bool AllowClose(CP_M_Commander* /*subCommander*/) { return true; }
    // Up the chain; true in any case.
    virtual bool HandleKey(char character, intptr_t data);
    virtual bool HandleKeyUp(char, intptr_t) { return false; }
    virtual void BeTarget() {}
    virtual void DontBeTarget() {}

    // Makes the new target current when it is set, not current yet and allows it.
    void SwitchTarget(CP_M_Commander* newTarget);

    CP_M_Commander* GetSuperCommander() const { return superCommander_; }
    void SetSuperCommander(CP_M_Commander* superCommander) { superCommander_ = superCommander; }
    uint8_t GetDutyState() const { return dutyState_; }
    bool IsOnDuty() const { return dutyState_ == kOnDuty; }

    static CP_M_Commander* GetTarget();
    static CP_M_Commander* GetApplicationCommander();
    static void SetApplicationCommander(CP_M_Commander* commander);
    // Disables every item of the menu bar (but menus 128, 501, 502) and lets the chain from the
    // current target enable what it knows; nothing without a menu bar.
    static void UpdateMenus();

private:
    CP_M_Commander* superCommander_;
    uint8_t dutyState_ = kOffDuty;
};
