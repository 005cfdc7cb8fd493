// Payloads that ask for a dialog: by name, and with the pair on which the dialog is to answer.
#pragma once

#include "core/actions/VoActionData.h"

class VoCreateDialogActionData : public VoActionData {
public:
    explicit VoCreateDialogActionData(const VoString& name = VoString()) : VoActionData(true), name_(name) {}
    virtual VoString GetDialogName() const { return name_; }
    virtual void SetDialogName(const VoString& name) { name_ = name; }

private:
    VoString name_;
};

class VoDialogActionTypeAndIDData : public VoCreateDialogActionData {
public:
    VoDialogActionTypeAndIDData(const VoString& name, VoID type, int32_t id)
        : VoCreateDialogActionData(name), type_(type), id_(id) {}
    virtual VoID GetActionType() const { return type_; }
    virtual int32_t GetActionID() const { return id_; }

private:
    VoID type_;
    int32_t id_;
};
