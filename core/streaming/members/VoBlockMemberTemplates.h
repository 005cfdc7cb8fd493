// Block member templates: the member's name followed by a braced block that the member reads itself.
// Objects named by class in a block are checked before they read: one of another class is destroyed
// unread and its block skipped. Every loop also ends at the end of the data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/streaming/members/VoMemberTemplates.h"
#include "platform/VoSmartPtr.h"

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

// Any element that names its class and writes its own body: objects, and plain records such as points.
template <class T>
void WriteElement(VoStream& s, T& element) {
    s.NewLine();
    s.WriteString(element.ClassName(), nullptr, true);
    element.WriteTo(s);
}

// Whether the block's loop goes on: its bracket is open and data is left.
inline bool BlockGoesOn(VoStream& s) {
    return !s.ReadClose() && !s.AtEnd();
}

// Text: skips the rest of a block whose '{' ended the token just read, nested blocks with it, up to its
// closing brace or the end of the data.
inline void SkipOpenedBlock(VoStream& s) {
    s.PushOpen('{');
    int depth = 1;
    for (int count = 0; depth > 0 && count < kMaxBlockTokens; ++count) {
        if (s.ReadClose()) {
            --depth;
            continue;
        }
        if (s.AtEnd()) return;
        VoString token;
        if (s.ReadToken(token) == '{') {
            s.PushOpen('{');
            ++depth;
        }
    }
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

// How many records a container takes from a stream: its kMaxRecords, else no limit.
template <class C>
constexpr size_t MaxRecordsOf() {
    if constexpr (requires { C::kMaxRecords; })
        return C::kMaxRecords;
    else
        return SIZE_MAX;
}

}  // namespace vo_members

// A list member's container, held in place.
template <class C, bool Counted = std::is_base_of_v<CP_M_ReferenceCounted, C>>
class VoListStorage {
public:
    C& Get() { return list_; }
    const C& Get() const { return list_; }

private:
    C list_;
};

// A counted container lives on the heap with the member's one reference: a holder that shares it (the
// light sphere shares its effect's lights) keeps the records alive after the member is gone, where it
// would release freed memory. Copies copy the records, never the reference.
template <class C>
class VoListStorage<C, true> {
public:
    VoListStorage() : list_(new C()) {}
    VoListStorage(const VoListStorage& other) : list_(new C(other.Get())) {}
    VoListStorage& operator=(const VoListStorage& other) {
        Get() = other.Get();
        return *this;
    }
    C& Get() { return *list_; }
    const C& Get() const { return *list_; }

private:
    VoSmartPtr<C> list_;
};

// The common part of the list members: the container, empty by default, and the block they write.
template <class C, VoID KTag>
class VoStreamingListMember : public VoStreamingMember {
public:
    VoStreamingListMember(VoSleekStreaming* owner, const char* name) : VoStreamingMember(owner, name, KTag) {}
    bool IsDefault() const override { return Get().empty() && !alwaysWrite_; }
    C& Get() { return storage_.Get(); }
    const C& Get() const { return storage_.Get(); }

protected:
    // The member's name and a block of what writeElements writes; nothing at all for an empty list
    // unless evenEmpty.
    template <class WriteElements>
    void WriteBlock(VoStream& stream, bool evenEmpty, WriteElements writeElements) {
        if (Get().empty() && !evenEmpty) return;
        vo_members::OpenBlock(stream, name_);
        writeElements();
        vo_members::CloseBlock(stream);
    }

private:
    VoListStorage<C> storage_;
};

// A vector or list of counted objects, each written with its class name; reading appends.
template <class C, class T>
class VoStreamingObjectList : public VoStreamingListMember<C, FourCC("ObLi")> {
public:
    VoStreamingObjectList(VoSleekStreaming* owner, const char* name)
        : VoStreamingListMember<C, FourCC("ObLi")>(owner, name) {}

    void Write(VoStream& stream) override {
        this->WriteBlock(stream, false, [&] {
            for (const VoSmartPtr<T>& e : this->Get())
                if (e) vo_members::WriteElement(stream, *e);
        });
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        while (vo_members::BlockGoesOn(stream))
            if (VoSmartPtr<T> e = vo_members::ReadElementOf<T>(stream)) this->Get().push_back(e);
    }
};

// A container of records held by value; each is written with its class name; reading replaces. Any
// non-empty name starts a record of the list's kind. A container with a kMaxRecords takes no more
// records than that from a stream (the rest are read and dropped).
template <class C, class T>
class VoStreamingStructList : public VoStreamingListMember<C, FourCC("StLi")> {
public:
    VoStreamingStructList(VoSleekStreaming* owner, const char* name)
        : VoStreamingListMember<C, FourCC("StLi")>(owner, name) {}

    // Name, tag, flag and the whole container.
    void Assign(const VoStreamingStructList& other) {
        if (this == &other) return;
        VoStreamingMember::operator=(other);
        this->Get() = other.Get();
    }

    void Write(VoStream& stream) override {
        this->WriteBlock(stream, this->alwaysWrite_, [&] {
            for (T& e : this->Get())
                vo_members::WriteElement(stream, e);
        });
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        this->Get().clear();
        while (vo_members::BlockGoesOn(stream)) {
            if (stream.ReadString().empty()) continue;
            T e;
            e.ReadFrom(stream);
            if (this->Get().size() < vo_members::MaxRecordsOf<C>()) this->Get().push_back(std::move(e));
        }
    }
};

// A vector of values written as field groups, 8 to a line: (1,2), (3,4), ...
template <class C, class T>
class VoStreamingFieldList : public VoStreamingListMember<C, FourCC("StLi")> {
public:
    VoStreamingFieldList(VoSleekStreaming* owner, const char* name)
        : VoStreamingListMember<C, FourCC("StLi")>(owner, name) {}

    void Write(VoStream& stream) override {
        this->WriteBlock(stream, false, [&] {
            for (size_t i = 0; i < this->Get().size(); ++i) {
                if (i % 8 == 0) stream.NewLine();
                this->Get()[i].WriteTo(stream);
                if (i + 1 < this->Get().size()) stream.WriteComma();
            }
        });
    }
    // Text: one token per element, parsed by T; binary: each element's own form, ',' between them.
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        this->Get().clear();
        const bool text = stream.GetParser()->IsTextEncoding();
        while (vo_members::BlockGoesOn(stream)) {
            T e;
            if (text) {
                const VoString token = stream.ReadString();
                if (token.empty()) continue;
                e.ParseToken(token);
            } else {
                if (!this->Get().empty()) stream.ReadComma();
                e.ReadFrom(stream);
            }
            this->Get().push_back(e);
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

// The common part of the embedded object and record members: the value held by value and its default.
template <class T, VoID KTag>
class VoStreamingHeldMember : public VoStreamingMember {
public:
    VoStreamingHeldMember(VoSleekStreaming* owner, const char* name, const T& value)
        : VoStreamingMember(owner, name, KTag), value_(value), default_(value) {}
    bool IsDefault() const override { return value_ == default_ && !alwaysWrite_; }
    T& Get() { return value_; }
    const T& Get() const { return value_; }

protected:
    T value_;
    T default_;
};

// An embedded object of named members held by value; its member name stands where a class name would.
template <class T>
class VoStreamingObject : public VoStreamingHeldMember<T, FourCC("NObj")> {
public:
    VoStreamingObject(VoSleekStreaming* owner, const char* name, const T& value = T())
        : VoStreamingHeldMember<T, FourCC("NObj")>(owner, name, value) {}

    // The other member's whole value; name, tag, flag and default stay this member's.
    void AssignValue(const VoStreamingObject& other) {
        if (this != &other) this->value_ = other.value_;
    }

    void Write(VoStream& stream) override {
        if (this->IsDefault()) return;
        stream.NewLine();
        stream.WriteString(this->name_, nullptr, true);
        this->value_.WriteTo(stream);
    }
    void Read(VoStream& stream) override { this->value_.ReadFrom(stream); }

    // The value takes the other's value by the value's own assignment (which decides what it copies);
    // name, tag, flag and default stay.
    void Assign(const VoStreamingObject& other) { this->value_ = other.value_; }
    const T& GetDefault() const { return this->default_; }
};

// A record with its own field writer and reader (WriteFields, ReadFields): Name { A(1) B(2) }.
template <class T>
class VoStreamingStruct : public VoStreamingHeldMember<T, FourCC("NStr")> {
public:
    VoStreamingStruct(VoSleekStreaming* owner, const char* name, const T& value = T())
        : VoStreamingHeldMember<T, FourCC("NStr")>(owner, name, value) {}

    void Write(VoStream& stream) override {
        if (this->IsDefault()) return;
        stream.WriteString(this->name_, nullptr, true);
        stream.WriteOpen(nullptr, '{');
        this->value_.WriteFields(stream);
        stream.WriteSpace();
        stream.WriteClose('}');
    }
    void Read(VoStream& stream) override {
        if (!stream.ReadOpen()) return;
        this->value_.ReadFields(stream);
        // In text the closing brace is a token still to be read; in binary it is the closer itself.
        if (stream.GetParser()->IsTextEncoding()) {
            VoString closing;
            stream.ReadToken(closing);
        }
        stream.ReadClose();
    }
};

// (name, value) string pairs: one line up to 3 pairs, a block beyond; reading appends. The binary
// encoding writes no member names, so there each pair is ',' and the name and value as two strings.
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
    void WriteBinary(VoStream& stream);
    void ReadBinary(VoStream& stream);

    std::vector<Pair> pairs_;
};
