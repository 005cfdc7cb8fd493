/*
 * Checks that the registry creates objects by exact class name and that an object can make another
 * of its own class through the name it reports. The registry is one shared instance, so the probe
 * names are chosen for this test alone.
 */
#include <gtest/gtest.h>

#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

namespace {
struct First : VoStreamable {
    VO_CLASS_NAME("VoRegistryProbe")
    int which = 1;
};
// Reports the same name as First, so the value of which shows whose factory ran.
struct Second : VoStreamable {
    VO_CLASS_NAME("VoRegistryProbe")
    int which = 2;
};
struct WrongCase : VoStreamable {
    VO_CLASS_NAME("voregistrycase")
};
struct Unregistered : VoStreamable {
    VO_CLASS_NAME("VoNobodyRegisteredMe")
};
}  // namespace

TEST(ClassRegistry, FirstRegistrationWinsAndNamesAreCaseSensitive) {
    ClassRegistry& r = ClassRegistry::Instance();
    r.Register("VoRegistryProbe", []() -> VoStreamable* { return new First; });
    r.Register("VoRegistryProbe", []() -> VoStreamable* { return new Second; });
    r.Register("VoRegistryCase", []() -> VoStreamable* { return new WrongCase; });

    VoSmartPtr<VoStreamable> made(r.Create("VoRegistryProbe"));
    ASSERT_TRUE(made);
    EXPECT_EQ(dynamic_cast<First*>(made.Get())->which, 1);
    // Create adds no reference of its own: the smart pointer's is the only one.
    EXPECT_EQ(made->GetRefCount(), 1u);

    VoSmartPtr<VoStreamable> again(made->NewOfSameClass());
    ASSERT_TRUE(again);
    EXPECT_NE(dynamic_cast<First*>(again.Get()), nullptr);

    // Its ClassName differs in case from the name it was registered under: no way back.
    WrongCase wrong;
    EXPECT_EQ(wrong.NewOfSameClass(), nullptr);
    Unregistered none;
    EXPECT_EQ(none.NewOfSameClass(), nullptr);
    EXPECT_EQ(r.Find(""), nullptr);
    // A name short by one letter finds nothing, so a prefix is not a match.
    EXPECT_EQ(r.Find("VoRegistryProb"), nullptr);
}
