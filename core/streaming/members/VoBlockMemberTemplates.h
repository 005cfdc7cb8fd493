// Block member templates: the member's name followed by a braced block that the member reads itself.
// Objects named by class in a block are checked before they read: one of another class is destroyed
// unread and its block skipped. Every loop also ends at the end of the data.
#pragma once

#include <utility>
#include <vector>

#include "core/streaming/members/VoMemberTemplates.h"

namespace vo_members {

constexpr int kMaxBlockTokens = 99999;

// "Name", a line, "{" with one more indentation level.
inline void OpenBlock(VoStream& s, const VoString& name) {
    s.NewLine();
    s.WriteString(name, nullptr, true);
    s.NewLine();
    s.WriteOpen(nullptr, '{');
    s.Indent(1);
}

inline void CloseBlock(VoStream& s) {
    s.Indent(-1);
    s.NewLine();
    s.WriteClose('}');
    s.NewLine();
}

inline void WriteElement(VoStream& s, VoStreamable& element) {
    s.NewLine();
    s.WriteString(element.ClassName(), nullptr, true);
    element.WriteTo(s);
}

// Whether the block's loop goes on: its bracket is open and data is left.
inline bool BlockGoesOn(VoStream& s) {
    return !s.ReadClose() && !s.AtEnd();
}

// Reads one element object of class T (or derived); null for an empty name, an unknown class (its
// block skipped) or another class (destroyed unread, its block skipped).
template <class T>
VoSmartPtr<T> ReadElementOf(VoStream& s) {
    VoStreamable* object = s.GetParser()->ReadObjectChecked(
        [](const VoStreamable& o) { return dynamic_cast<const T*>(&o) != nullptr; });
    if (!object) return nullptr;
    return VoSmartPtr<T>(dynamic_cast<T*>(object));
}

}  // namespace vo_members

// The common part of the list members: the container, empty by default.
template <class C>
class VoStreamingListMember : public VoStreamingMember {
public:
    using VoStreamingMember::VoStreamingMember;
    bool IsDefault() const override { return list_.empty() && !alwaysWrite_; }
    C& Get() { return list_; }
    const C& Get() const { return list_; }

protected:
    C list_;
};

// A vector or list of counted objects, each written with its class name; reading appends.
template <class C, class T>
class VoStreamingObjectList : public VoStreamingListMember<C> {
    using VoStreamingListMember<C>::list_;
    using VoStreamingListMember<C>::name_;
    using VoStreamingListMember<C>::alwaysWrite_;

public:
    VoStreamingObjectList(VoSleekStreaming* owner, const char* name)
        : VoStreamingListMember<C>(owner, name, FourCC("ObLi")) {}
    VoStreamingObjectList(const VoStreamingObjectList&) = default;
    VoStreamingObjectList& operator=(const VoStreamingObjectList&) = default;

    void Write(VoStream& stream) override {
        if (list_.empty()) return;
        vo_members::OpenBlock(stream, name_);
        for (const VoSmartPtr<T>& e : list_)
            if (e) vo_members::WriteElement(stream, *e);
        vo_members::CloseBlock(stream);
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        while (vo_members::BlockGoesOn(stream))
            if (VoSmartPtr<T> e = vo_members::ReadElementOf<T>(stream)) list_.push_back(e);
    }
};

// A container of records held by value; each is written with its class name; reading replaces.
template <class C, class T>
class VoStreamingStructList : public VoStreamingListMember<C> {
    using VoStreamingListMember<C>::list_;
    using VoStreamingListMember<C>::name_;
    using VoStreamingListMember<C>::alwaysWrite_;

public:
    VoStreamingStructList(VoSleekStreaming* owner, const char* name)
        : VoStreamingListMember<C>(owner, name, FourCC("StLi")) {}
    VoStreamingStructList(const VoStreamingStructList&) = default;
    VoStreamingStructList& operator=(const VoStreamingStructList&) = default;

    void Write(VoStream& stream) override {
        if (list_.empty() && !alwaysWrite_) return;
        vo_members::OpenBlock(stream, name_);
        for (T& e : list_)
            vo_members::WriteElement(stream, e);
        vo_members::CloseBlock(stream);
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        list_.clear();
        while (vo_members::BlockGoesOn(stream)) {
            if (stream.ReadString().empty()) continue;
            T e;
            e.ReadFrom(stream);
            list_.push_back(std::move(e));
        }
    }
};

// A vector of values written as field groups, 8 to a line: (1,2), (3,4), ...
template <class C, class T>
class VoStreamingFieldList : public VoStreamingListMember<C> {
    using VoStreamingListMember<C>::list_;
    using VoStreamingListMember<C>::name_;
    using VoStreamingListMember<C>::alwaysWrite_;

public:
    VoStreamingFieldList(VoSleekStreaming* owner, const char* name)
        : VoStreamingListMember<C>(owner, name, FourCC("StLi")) {}
    VoStreamingFieldList(const VoStreamingFieldList&) = default;
    VoStreamingFieldList& operator=(const VoStreamingFieldList&) = default;

    void Write(VoStream& stream) override {
        if (list_.empty()) return;
        vo_members::OpenBlock(stream, name_);
        for (size_t i = 0; i < list_.size(); ++i) {
            if (i % 8 == 0) stream.NewLine();
            list_[i].WriteTo(stream);
            if (i + 1 < list_.size()) stream.WriteComma();
        }
        vo_members::CloseBlock(stream);
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        list_.clear();
        while (vo_members::BlockGoesOn(stream)) {
            const VoString token = stream.ReadString();
            if (token.empty()) continue;
            T e;
            e.ParseToken(token);
            list_.push_back(e);
        }
    }
};

// One owned object, null by default; the last object read wins.
template <class T>
class VoStreamingSmartPtr : public VoStreamingMember {
public:
    VoStreamingSmartPtr(VoSleekStreaming* owner, const char* name)
        : VoStreamingMember(owner, name, FourCC("ObPr")) {}
    VoStreamingSmartPtr(const VoStreamingSmartPtr&) = default;
    VoStreamingSmartPtr& operator=(const VoStreamingSmartPtr&) = default;

    void Write(VoStream& stream) override {
        if (!ptr_) return;
        vo_members::OpenBlock(stream, name_);
        vo_members::WriteElement(stream, *ptr_);
        vo_members::CloseBlock(stream);
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        while (vo_members::BlockGoesOn(stream))
            if (VoSmartPtr<T> e = vo_members::ReadElementOf<T>(stream)) ptr_ = e;
    }
    bool IsDefault() const override { return !ptr_ && !alwaysWrite_; }

    const VoSmartPtr<T>& Get() const { return ptr_; }
    void Set(const VoSmartPtr<T>& p) { ptr_ = p; }

private:
    VoSmartPtr<T> ptr_;
};

// An embedded object of named members held by value; its member name stands where a class name would.
template <class T>
class VoStreamingObject : public VoStreamingMember {
public:
    VoStreamingObject(VoSleekStreaming* owner, const char* name, const T& value = T())
        : VoStreamingMember(owner, name, FourCC("NObj")), value_(value), default_(value) {}
    VoStreamingObject(const VoStreamingObject&) = default;
    VoStreamingObject& operator=(const VoStreamingObject&) = default;

    void Write(VoStream& stream) override {
        if (IsDefault()) return;
        stream.NewLine();
        stream.WriteString(name_, nullptr, true);
        value_.WriteTo(stream);
    }
    void Read(VoStream& stream) override { value_.ReadFrom(stream); }
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }

    T& Get() { return value_; }
    const T& Get() const { return value_; }

private:
    T value_;
    T default_;
};

// A record with its own field writer and reader (WriteFields, ReadFields): Name { A(1) B(2) }.
template <class T>
class VoStreamingStruct : public VoStreamingMember {
public:
    VoStreamingStruct(VoSleekStreaming* owner, const char* name, const T& value = T())
        : VoStreamingMember(owner, name, FourCC("NStr")), value_(value), default_(value) {}
    VoStreamingStruct(const VoStreamingStruct&) = default;
    VoStreamingStruct& operator=(const VoStreamingStruct&) = default;

    void Write(VoStream& stream) override {
        if (IsDefault()) return;
        stream.WriteString(name_, nullptr, true);
        stream.WriteOpen(nullptr, '{');
        value_.WriteFields(stream);
        stream.WriteSpace();
        stream.WriteClose('}');
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        value_.ReadFields(stream);
        VoString closing;
        stream.ReadToken(closing);
        stream.ReadClose();
    }
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }

    T& Get() { return value_; }
    const T& Get() const { return value_; }

private:
    T value_;
    T default_;
};

// (name, value) string pairs: one line up to 3 pairs, a block beyond; reading appends.
class VoStreamingNamedStringList : public VoStreamingMember {
public:
    using Pair = std::pair<VoString, VoString>;

    VoStreamingNamedStringList(VoSleekStreaming* owner, const char* name)
        : VoStreamingMember(owner, name, FourCC("NSLi")) {}
    VoStreamingNamedStringList(const VoStreamingNamedStringList&) = default;
    VoStreamingNamedStringList& operator=(const VoStreamingNamedStringList&) = default;

    void Write(VoStream& stream) override;
    void Read(VoStream& stream) override;
    bool IsDefault() const override { return pairs_.empty() && !alwaysWrite_; }

    std::vector<Pair>& Get() { return pairs_; }
    const std::vector<Pair>& Get() const { return pairs_; }

private:
    std::vector<Pair> pairs_;
};
