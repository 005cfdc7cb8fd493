/*
 * Checks the reference counts kept by CP_M_ReferenceCounted and the handles that manage them,
 * VoSmartPtr and VoSmartCast. A new object starts with a count of 1, which a handle built from the
 * raw pointer adopts; copies add one and destroyed handles take one away. The tests read the count
 * after each step and use a death counter to show that the object is deleted once, at the right
 * moment.
 */
#include <gtest/gtest.h>

#include "platform/VoSmartPtr.h"

namespace {

// The destructor adds to an int owned by the test, so the result can still be read after the
// object is gone.
struct Counted : CP_M_ReferenceCounted {
    explicit Counted(int* deaths) : deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

struct Other : CP_M_ReferenceCounted {};

// A class whose counted part is not its first base.
struct Payload {
    virtual ~Payload() = default;
    int word = 0x1234;
};
// The counted part is the second base and so lies at a different address from the object itself.
// Handles must convert the pointer properly rather than reinterpret it.
struct WindowLike : Payload, CP_M_ReferenceCounted {};

}  // namespace

TEST(VoSmartPtr, AdoptedObjectDiesExactlyOnceThroughCopiesAndAssignments) {
    int deaths = 0;
    {
        VoSmartPtr<Counted> a(new Counted(&deaths));
        EXPECT_EQ(a->GetRefCount(), 1u);
        VoSmartPtr<Counted> b(a);
        EXPECT_EQ(a->GetRefCount(), 2u);
        VoSmartPtr<Counted> c;
        c = b;
        EXPECT_EQ(a->GetRefCount(), 3u);
        // Must neither leak a reference nor free the object midway; a, b and c still make three.
        c = c;  // self-assignment
        EXPECT_EQ(a->GetRefCount(), 3u);
        b = nullptr;
        EXPECT_EQ(a->GetRefCount(), 2u);
        // Four copies on top of a and c make 6.
        std::vector<VoSmartPtr<Counted>> list(4, a);
        EXPECT_EQ(a->GetRefCount(), 6u);
        list.clear();
        EXPECT_EQ(a->GetRefCount(), 2u);
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(VoSmartPtr, AssigningAPlainPointerAddsAReference) {
    int deaths = 0;
    Counted* fresh = new Counted(&deaths);
    {
        VoSmartPtr<Counted> h;
        h = fresh;
        // Assignment does not adopt: the creator's reference and the handle's make 2, so the
        // creator must release its own or the object leaks.
        EXPECT_EQ(fresh->GetRefCount(), 2u);
        fresh->Release();  // the creator's own
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

TEST(VoSmartPtr, DropForgetsTheObjectSoItIsNeverReleasedTwice) {
    int deaths = 0;
    VoSmartPtr<Counted> a(new Counted(&deaths));
    VoSmartPtr<Counted> b(a);
    // Drop gives up the reference and nulls the handle, so the handle's destructor has nothing
    // left to release.
    b.Drop();
    EXPECT_FALSE(b);
    EXPECT_EQ(a->GetRefCount(), 1u);
    a.Drop();
    EXPECT_EQ(deaths, 1);
}

TEST(CP_M_ReferenceCounted, ReleaseAtZeroDoesNothing) {
    int deaths = 0;
    Counted byValue(&deaths);
    // Unreference lowers the count from 1 to 0 without deleting, which suits an object on the
    // stack. The Release that follows must neither wrap the unsigned count nor call delete.
    byValue.Unreference();
    EXPECT_EQ(byValue.GetRefCount(), 0u);
    byValue.Release();
    EXPECT_EQ(byValue.GetRefCount(), 0u);
    EXPECT_EQ(deaths, 0);
}

TEST(VoSmartCast, WrongClassGivesNullAndRightClassAddsOne) {
    int deaths = 0;
    VoSmartPtr<Counted> a(new Counted(&deaths));
    EXPECT_EQ(VoSmartCast<Other>(a.Get()), nullptr);
    EXPECT_EQ(a->GetRefCount(), 1u);
    // The cast adds a reference and the constructor adopts it, so the count rises by one, not two.
    VoSmartPtr<Counted> b(VoSmartCast<Counted>(a.Get()));
    EXPECT_EQ(a->GetRefCount(), 2u);
}

TEST(VoSmartPtr, CountedPartBehindAnotherBaseIsCountedThere) {
    VoSmartPtr<WindowLike> w(new WindowLike);
    VoSmartPtr<WindowLike> copy(w);
    EXPECT_EQ(w->GetRefCount(), 2u);
    EXPECT_EQ(w->word, 0x1234);
    VoSmartPtr<CP_M_ReferenceCounted> asBase(w);
    EXPECT_EQ(w->GetRefCount(), 3u);
}
