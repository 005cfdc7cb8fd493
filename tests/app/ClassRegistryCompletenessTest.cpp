// Every class registered by any library can be created by its name and names itself by it. This
// executable links every library, so a registration dropped by the linker or misspelt shows here.
#include <gtest/gtest.h>

#include "core/init/ModuleInit.h"
#include "core/registry/ClassRegistry.h"
#include "core/streaming/VoStreamable.h"
#include "platform/VoSmartPtr.h"

TEST(ClassRegistryCompleteness, EveryRegisteredClassIsCreatedByItsName) {
    if (!ModuleInit::HasRun()) ModuleInit::RunAll();
    const auto& entries = ClassRegistry::Instance().Entries();
    for (const auto& e : entries) {
        VoSmartPtr<VoStreamable> object(ClassRegistry::Instance().Create(e.name));
        ASSERT_TRUE(object) << e.name;
        // An alias (a name older files use) creates a class that names itself otherwise; that name must
        // itself be registered so that what it writes reads back.
        if (object->ClassName() != e.name) {
            VoSmartPtr<VoStreamable> canonical(ClassRegistry::Instance().Create(object->ClassName()));
            ASSERT_TRUE(canonical) << e.name << " writes the unregistered " << object->ClassName();
            EXPECT_EQ(canonical->ClassName(), object->ClassName());
        }
        EXPECT_EQ(object->GetRefCount(), 1u) << e.name;
    }
}
