// The send list: the files that lie directly in the folder a browser tree selected, in the order the
// folder walk gives them, and the payload that hands it from a tree to the lists.
#pragma once

#include <vector>

#include "core/VoTypes.h"
#include "core/actions/VoActionData.h"
#include "platform/CP_FileSpec.h"

class VoKelSendItem {
public:
    VoKelSendItem() = default;
    VoKelSendItem(const CP_FileSpec& spec, const VoString& name, bool flag = false)
        : spec_(spec), name_(name), flag_(flag) {}
    VoKelSendItem(const VoKelSendItem&) = default;
    VoKelSendItem& operator=(const VoKelSendItem&) = default;
    virtual ~VoKelSendItem() = default;

    virtual CP_FileSpec GetFileSpec() const { return spec_; }
    virtual void SetFileSpec(const CP_FileSpec& spec) { spec_ = spec; }
    // The file's own name.
    virtual VoString GetName() const { return name_; }
    virtual void SetName(const VoString& name) { name_ = name; }
    virtual bool GetFlag() const { return flag_; }
    virtual void SetFlag(bool flag) { flag_ = flag; }

private:
    CP_FileSpec spec_;
    VoString name_;
    bool flag_ = false;
};

using VoKelSendList = std::vector<VoKelSendItem>;

// Points at a list it does not own, valid only while the action carrying it is delivered: receivers
// copy what they keep.
class VoKelSendListActionData : public VoActionData {
public:
    explicit VoKelSendListActionData(const VoKelSendList* list = nullptr) : VoActionData(true), list_(list) {}

    virtual const VoKelSendList* GetList() const { return list_; }
    virtual void SetList(const VoKelSendList* list) { list_ = list; }
    // The same list; the two arguments of this form are not used.
    virtual const VoKelSendList* GetList(int32_t, int32_t) const { return list_; }

private:
    const VoKelSendList* list_;
};
