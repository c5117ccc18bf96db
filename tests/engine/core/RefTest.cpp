// Weak references read as null once their object is really gone, never earlier.

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "support/EngineFixture.h"

namespace {

struct Marker : eng::Component {};

using RefTest = testing_support::EngineTest;

TEST_F(RefTest, NullAfterDeferredDestroyAndAfterSlotReuse) {
    auto* e = eng::Entity::Create("e");
    auto& m = e->AddComponent<Marker>();
    eng::Ref<eng::Entity> re(e);
    eng::Ref<Marker> rm(&m);
    eng::Ref<eng::Component> asBase = rm; // converts up the hierarchy

    eng::Destroy(e);
    EXPECT_EQ(re.Get(), e) << "still there until the end of the frame";
    EXPECT_TRUE(re->IsPendingDestroy());
    Step();
    EXPECT_FALSE(re);
    EXPECT_FALSE(rm);
    EXPECT_FALSE(asBase);
    EXPECT_TRUE(re == nullptr);

    // A new object may take the freed slot; the old reference must not see it.
    auto* other = eng::Entity::Create("other");
    EXPECT_FALSE(re);
    EXPECT_EQ(eng::Ref<eng::Entity>(other).Get(), other);
}

TEST_F(RefTest, ComponentDestroyLeavesEntity) {
    auto* e = eng::Entity::Create("e");
    auto& m = e->AddComponent<Marker>();
    eng::Ref<Marker> rm(&m);
    eng::Destroy(&m);
    EXPECT_EQ(e->GetComponent<Marker>(), nullptr) << "a component being destroyed is not found";
    Step();
    EXPECT_FALSE(rm);
    EXPECT_EQ(eng::Scene::Current().Find("e"), e);
    EXPECT_TRUE(e->Components().empty());
}

TEST_F(RefTest, DefaultAndEquality) {
    eng::Ref<eng::Entity> empty;
    EXPECT_FALSE(empty);
    auto* a = eng::Entity::Create("a");
    auto* b = eng::Entity::Create("b");
    EXPECT_TRUE(eng::Ref<eng::Entity>(a) == eng::Ref<eng::Entity>(a));
    EXPECT_FALSE(eng::Ref<eng::Entity>(a) == eng::Ref<eng::Entity>(b));
}

} // namespace
