// The shape effect player: the merge pop's wobble curve, the pop-in that waits for its shape,
// and the drop squash.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "framework/common/WMath.h"
#include "game/grid/BrevantGShapeAnimHelper.h"
#include "game/grid/BrevantGirdShape.h"
#include "support/EngineFixture.h"

namespace {

using namespace Brevant;

class ShapeAnim : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        m_anim = &eng::Entity::Create("Anim")->AddComponent<BrevantGShapeAnimHelper>();
    }
    glm::vec3 Scale() const { return m_anim->GetTransform().LocalScale(); }
    BrevantGShapeAnimHelper* m_anim = nullptr;
};

TEST_F(ShapeAnim, MergePopStartsSmallOvershootsAndSettlesAtOne) {
    m_anim->MergeEffect();
    EXPECT_TRUE(m_anim->IsInMotion());
    EXPECT_NEAR(Scale().x, 0.7525f, 0.001f); // 1 + 0.35 sin(-2.75π)
    EXPECT_EQ(Scale().x, Scale().y);
    float highest = Scale().x;
    for (int frame = 1; frame <= 19; ++frame) {
        Step();
        highest = std::max(highest, Scale().x);
    }
    EXPECT_GT(highest, 1.05f);
    Step(3); // past a third of a second the wobble has died out, the effect still runs
    EXPECT_NEAR(Scale().x, 1.0f, 1e-6f);
    EXPECT_TRUE(m_anim->IsInMotion());
    Step(40); // one second and a little
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
    EXPECT_FALSE(m_anim->IsInMotion());
}

TEST_F(ShapeAnim, WobbleCurveIsZeroBeforeItsStartAndOneAfterAThird) {
    struct Case {
        float timer, expected;
    };
    const Case cases[] = {{-0.1f, 0.0f}, {0.0f, 0.7525f}, {1.0f / 3.0f, 1.0f}, {0.5f, 1.0f}, {2.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timer);
        EXPECT_NEAR(WMath::ScaleHandler2(true, c.timer, 0.35f), c.expected, 0.001f);
    }
}

TEST_F(ShapeAnim, PopInWaitsForItsShape) {
    m_anim->InitEffect();
    Step(120);
    EXPECT_EQ(Scale(), glm::vec3(BrevantGShapeAnimHelper::MIN_SCALE));
    EXPECT_TRUE(m_anim->IsInMotion());
    auto& shape = eng::Entity::Create("Shape")->AddComponent<BrevantGirdShape>();
    m_anim->SetOwned(&shape);
    Step(15); // the quarter-second pause: still tiny
    EXPECT_FLOAT_EQ(Scale().x, BrevantGShapeAnimHelper::MIN_SCALE);
    Step(120);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
    EXPECT_FALSE(m_anim->IsInMotion());
}

TEST_F(ShapeAnim, DropWithoutDelaySquashesAtOnceAndRestores) {
    m_anim->DropEffect(-1.0f);
    Step();
    EXPECT_GT(Scale().x, 1.0f);
    EXPECT_LT(Scale().y, 1.0f);
    EXPECT_LT(m_anim->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_FALSE(m_anim->IsInMotion()) << "a drop does not mark motion";
    Step(10);
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
    EXPECT_EQ(m_anim->GetTransform().LocalPosition(), glm::vec3(0.0f));

    m_anim->DropEffect(0.5f); // a delayed drop keeps still until its time
    Step();
    EXPECT_EQ(Scale(), glm::vec3(1.0f));
    Step(31);
    EXPECT_GT(Scale().x, 1.0f);
}

} // namespace
