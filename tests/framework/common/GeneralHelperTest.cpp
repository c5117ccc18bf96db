// The framework's general helper: camera conversions, angles, colours, dates, pointer queries,
// entity and list helpers.

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "framework/common/BrevantTAVIKGeneralHelper.h"
#include "support/EngineFixture.h"

namespace {

using Helper = Brevant::TAVIK::BrevantTAVIKGeneralHelper;

// Checks a static helper against values worked out by hand, from camera conversions to random
// sampling. The helper keeps state between calls, such as the pointer hit source and the plane
// normal, so the fixture clears the hit source around each test and fixes the screen at 540 by
// 960. The two component types serve the lookup tests: the id of a Tag shows which instance was
// found, and Other starts out absent so that adding it can be seen.
class Tag : public eng::Component {
public:
    explicit Tag(int v = 0) : id(v) {}
    int id;
};

class Other : public eng::Component {};

class GeneralHelperTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Screen::SetSize(540, 960);
        Helper::SetPointerHitsProvider({});
    }
    void TearDown() override {
        // A test may install a source that refers to its own local variables, so it must not
        // outlive that test.
        Helper::SetPointerHitsProvider({});
        EngineTest::TearDown();
    }

    // Orthographic size 5 is half the view height, so 960 pixels span 10 world units, or 96 pixels
    // per unit, with the world origin at pixel 270, 480. Standing at z -10 puts the plane z = 0
    // ten units in front.
    static eng::Camera& MakeCamera() {
        auto* e = eng::Entity::Create("Main Camera");
        e->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        auto& camera = e->AddComponent<eng::Camera>();
        camera.orthographicSize = 5.0f;
        return camera;
    }
};

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Nothing is validated, so month 13 passes through for the invalid case. The shared default hour
// keeps the time of day out of cases that don't set one.
eng::DateTime Date(int y, int m, int d, int hour = 12) {
    eng::DateTime t;
    t.year = y;
    t.month = m;
    t.day = d;
    t.hour = hour;
    return t;
}

TEST_F(GeneralHelperTest, ScreenAndWorldPositionsRoundTripThroughTheMainCamera) {
    MakeCamera();
    // The returned z is the distance in front of the camera: 0 - (-10) = 10.
    ExpectNear(Helper::GetScreenPos({0.0f, 0.0f, 0.0f}), {270.0f, 480.0f, 10.0f});
    ExpectNear(Helper::GetWorldPos({270.0f, 480.0f}, 0.0f), {0.0f, 0.0f, 0.0f});

    // Half the width is 5 * 540 / 960 = 2.8125 world units.
    const glm::vec3 world{1.0f, 2.0f, 0.0f};
    const glm::vec3 screen = Helper::GetScreenPos(world);
    // At 96 pixels per unit, x is 270 + 1 * 96 = 366 and y is 480 + 2 * 96 = 672.
    ExpectNear(screen, {366.0f, 672.0f, 10.0f});
    ExpectNear(Helper::GetWorldPos(glm::vec2(screen), 0.0f), world);
    // The second argument is the world z wanted. Under an orthographic camera it leaves x and y
    // alone.
    ExpectNear(Helper::GetWorldPos(glm::vec2(screen), 3.0f), {1.0f, 2.0f, 3.0f});
}

TEST_F(GeneralHelperTest, WorldPos2HitsThePlaneAlongTheTransformsUpAxis) {
    MakeCamera();
    auto* tilted = eng::Entity::Create("tilted");
    tilted->GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Helper::SetPlaneNormal(tilted->GetTransform());
    const glm::vec3 normal = Helper::PlaneNormal();
    // Only the size of z is checked, so the test does not depend on which way the quarter turn
    // points the normal.
    ASSERT_NEAR(std::fabs(normal.z), 1.0f, 1e-4f) << "a quarter turn about x tips up onto z";

    const glm::vec2 screen{400.0f, 300.0f};
    const glm::vec3 hit = Helper::GetWorldPos2(screen, 2.0f);
    // The 2 is the plane's distance from the world origin along the normal, so it is measured by
    // the dot product and not read from z, whose sign may differ.
    EXPECT_NEAR(glm::dot(normal, hit), 2.0f, 1e-3f);
    // Projecting the hit back onto the same pixel shows that it lies on that pixel's ray as well
    // as on the plane.
    const glm::vec3 back = Helper::GetScreenPos(hit);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);

    // An upright transform gives a plane the camera's ray runs along: the ray's origin.
    Helper::SetPlaneNormal(eng::Entity::Create("upright")->GetTransform());
    // The normal is 0, 1, 0 and the ray runs along z, so their dot product is 0 and no crossing
    // can be solved for. The ray of the centre pixel starts at the camera's own position.
    ExpectNear(Helper::GetWorldPos2({270.0f, 480.0f}, 1.0f), {0.0f, 0.0f, -10.0f});
}

TEST_F(GeneralHelperTest, WithoutACameraConversionsLogOnceAndGiveSafeValues) {
    // A camera seen first, so the missing one is news.
    eng::Camera& camera = MakeCamera();
    Helper::GetScreenPos({});
    eng::Destroy(&camera.GetEntity());
    Step();

    eng::LogCapture capture;
    ExpectNear(Helper::GetScreenPos({1.0f, 2.0f, 3.0f}), {1.0f, 2.0f, 3.0f});
    ExpectNear(Helper::GetWorldPos({10.0f, 10.0f}, 1.0f), {0.0f, 0.0f, 0.0f});
    ExpectNear(Helper::GetWorldPos2({10.0f, 10.0f}, 1.0f), {0.0f, 0.0f, 0.0f});
    // Three conversions fail but just one line is logged, so code that converts every frame does
    // not flood the log while the camera is gone.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(capture.Lines()[0].text.find("no main camera"), std::string::npos);
}

TEST_F(GeneralHelperTest, AnglesAreSignedByTheSideOfTheForwardDirection) {
    struct Case {
        glm::vec3 dir, forward;
        float angle;
    };
    const glm::vec3 up{0.0f, 1.0f, 0.0f}, right{1.0f, 0.0f, 0.0f};
    // Counter-clockwise from forward is positive: with forward up, right gives -90 and left gives
    // 90. The exact opposite gives 180, not -180, and a zero vector on either side gives 0.
    const Case cases[] = {
        {{0, 1, 0}, up, 0.0f},        {{1, 0, 0}, up, -90.0f},     {{-1, 0, 0}, up, 90.0f},
        {{0, -1, 0}, up, 180.0f},     {{1, 1, 0}, up, -45.0f},     {{-3, -3, 0}, up, 135.0f},
        {{0, 1, 0}, right, 90.0f},    {{0, -1, 0}, right, -90.0f}, {{0, 0, 0}, up, 0.0f},
        {{1, 0, 0}, {0, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.dir.x << "," << c.dir.y << " vs " << c.forward.x << "," << c.forward.y);
        EXPECT_NEAR(Helper::GetAngle(c.dir, c.forward), c.angle, 1e-3f);
        const glm::vec3 from{2.0f, -1.0f, 0.0f};
        // The two-point form must depend on the difference alone, so shifting both points by the
        // same offset keeps the angle.
        EXPECT_NEAR(Helper::GetAngle(from, from + c.dir, c.forward), c.angle, 1e-3f);
    }
}

TEST_F(GeneralHelperTest, AngleRanges) {
    struct Case {
        float a, positive, negative, normal;
    };
    const Case cases[] = {
        {-90.0f, 270.0f, -90.0f, -90.0f},   {0.0f, 0.0f, 0.0f, 0.0f},
        {180.0f, 180.0f, 180.0f, 180.0f},   {181.0f, 181.0f, -179.0f, -179.0f},
        {-180.0f, 180.0f, -180.0f, 180.0f}, {270.0f, 270.0f, -90.0f, -90.0f},
        {540.0f, 540.0f, 180.0f, 180.0f},   {-190.0f, 170.0f, -190.0f, 170.0f},
        {720.0f, 720.0f, 360.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        // Adds one turn to a negative angle and leaves the others as they are: -190 becomes 170,
        // while 540 stays 540.
        EXPECT_FLOAT_EQ(Helper::GetPositiveAngle(c.a), c.positive);
        // Takes one turn off an angle above 180 and no more, so 720 gives 360 and -190 stays -190.
        EXPECT_FLOAT_EQ(Helper::GetNegativeAngle(c.a), c.negative);
        // Wraps fully into the range above -180 up to and including 180: 720 gives 0 and -180
        // gives 180.
        EXPECT_FLOAT_EQ(Helper::GetNormalAngle(c.a), c.normal);
    }
    // The vector forms treat each axis separately: 350 - 360 = -10 and -270 + 360 = 90.
    const glm::vec3 euler = Helper::GetNormalAngle(glm::vec3(350.0f, -270.0f, 90.0f));
    ExpectNear(euler, {-10.0f, 90.0f, 90.0f});
    ExpectNear(Helper::GetPositiveAngle(glm::vec3(-10.0f, 5.0f, -360.0f)), {350.0f, 5.0f, 0.0f});
    ExpectNear(Helper::GetNegativeAngle(glm::vec3(350.0f, 5.0f, 181.0f)), {-10.0f, 5.0f, -179.0f});

    eng::LogCapture capture;
    // No number of whole turns brings NaN or infinity into range, so the answer is 0 with a
    // warning.
    EXPECT_EQ(Helper::GetNormalAngle(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(Helper::GetNormalAngle(std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "GetNormalAngle"));
}

TEST_F(GeneralHelperTest, ColoursBecomeClampedUpperCaseHex) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        glm::vec4 colour;
        const char* hex;
    };
    // Each channel is clamped to 0..1, multiplied by 255 and truncated: 0.999 gives 254.7, so FE,
    // and 0.0627 gives 15.99, so 0F where rounding would give 10. A NaN channel becomes 00.
    const Case cases[] = {
        {{1.0f, 0.5f, 0.0f, 1.0f}, "#FF7F00FF"}, // 127.5 truncates to 127
        {{2.0f, -1.0f, 0.999f, 0.0f}, "#FF00FE00"},
        {{0.0627f, 0.0f, 0.0f, nan}, "#0F000000"},
        {{0.992f, 1.0f, 0.48f, 1.0f}, "#FCFF7AFF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        EXPECT_EQ(Helper::HexConverter(c.colour), c.hex);
    }
    EXPECT_EQ(Helper::ToByte(0.5f), 127);
    EXPECT_EQ(Helper::ToByte(1.0f), 255);
    EXPECT_EQ(Helper::ToByte(-3.0f), 0);
    EXPECT_EQ(Helper::ColorText("Win {0}", {1.0f, 0.0f, 0.0f, 1.0f}), "<color=#FF0000FF>Win {0}</color>");

    const glm::vec4 faded = Helper::ColorWithAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 1.5f);
    // Alpha is clamped to 0..1, so 1.5 ends as 1, and the other channels pass through untouched.
    EXPECT_EQ(faded, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_EQ(Helper::ColorWithAlpha({0.2f, 0.4f, 0.6f, 1.0f}, -0.5f).a, 0.0f);
    EXPECT_EQ(Helper::ColorWithAlpha({0.2f, 0.4f, 0.6f, 1.0f}, 0.25f).a, 0.25f);
}

TEST_F(GeneralHelperTest, DaysAndWorkingDays) {
    struct Case {
        const char* name;
        eng::DateTime start, end;
        int days, working;
    };
    eng::DateTime badMonth = Date(2024, 13, 1);
    // Working days count the start day but not the end day: Friday to Monday is 1, Monday to
    // Monday is 5. Leaving 2024, 30 December is day 365, so the plain count is 365 + 2 - 365 = 2
    // while the working days are 3. An invalid date, or a start after the end even by hours, gives
    // -1 for both.
    const Case cases[] = {
        {"across new year (Sat to Tue)", Date(2023, 12, 30), Date(2024, 1, 2), 3, 1},
        {"start after end", Date(2024, 1, 2), Date(2023, 12, 30), -1, -1},
        {"same day, earlier hour", Date(2024, 1, 1, 9), Date(2024, 1, 1, 18), 0, 0},
        {"same day, later hour", Date(2024, 1, 1, 18), Date(2024, 1, 1, 9), -1, -1},
        {"a full week from Monday", Date(2024, 1, 1), Date(2024, 1, 8), 7, 5},
        {"Friday over the weekend", Date(2024, 1, 5), Date(2024, 1, 8), 3, 1},
        // 365 a year: leaving a leap year loses its extra day in the count.
        {"out of a leap year", Date(2024, 12, 30), Date(2025, 1, 2), 2, 3},
        {"invalid month", badMonth, Date(2025, 1, 2), -1, -1},
    };
    eng::LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Helper::GetDays(c.start, c.end), c.days);
        EXPECT_EQ(Helper::GetWorkingDays(c.start, c.end), c.working);
    }
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "invalid date"));
}

TEST_F(GeneralHelperTest, PointerOverUiAsksTheInstalledHitSource) {
    // With no source installed, both forms answer false.
    EXPECT_FALSE(Helper::IsPointerOverUIObject());
    EXPECT_FALSE(Helper::IsPointerOverUIObject("BtnPlay"));

    std::vector<eng::Entity*> hits;
    // The lambda holds a reference to hits, so later assignments change the answer without
    // installing it again.
    Helper::SetPointerHitsProvider([&hits] { return hits; });
    EXPECT_FALSE(Helper::IsPointerOverUIObject());
    // A null entry is not a hit, even though the list is no longer empty.
    hits = {nullptr};
    EXPECT_FALSE(Helper::IsPointerOverUIObject());

    hits = {eng::Entity::Create("Panel"), eng::Entity::Create("BtnPlay")};
    EXPECT_TRUE(Helper::IsPointerOverUIObject());
    // The named form looks through the whole hit list, since BtnPlay sits behind Panel in it.
    EXPECT_TRUE(Helper::IsPointerOverUIObject("BtnPlay"));
    EXPECT_FALSE(Helper::IsPointerOverUIObject("BtnShop"));
}

TEST_F(GeneralHelperTest, ComponentLookupsBelowAnEntity) {
    auto* root = eng::Entity::Create("root");
    root->AddComponent<Tag>(0);
    auto* branch = eng::Entity::Create("branch", root);
    // Switched off so the lookups below must also go through an inactive branch.
    branch->SetActive(false);
    branch->AddComponent<Tag>(10);
    // Two entities share the name x, and the ids 1 and 2 tell which one a search returned.
    eng::Entity::Create("x", branch)->AddComponent<Tag>(1);
    eng::Entity::Create("x", root)->AddComponent<Tag>(2);
    eng::Entity::Create("bare", root);

    std::vector<int> ids;
    // The list starts with the entity's own component, id 0, unlike the search by name below.
    for (Tag* t : Helper::GetList<Tag>(root)) ids.push_back(t->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 10, 1, 2})) << "inactive ones included, depth first";

    // Depth first: the x inside the first branch wins over the later direct child.
    ASSERT_NE(Helper::FindChildRecursive<Tag>(root, "x"), nullptr);
    EXPECT_EQ(Helper::FindChildRecursive<Tag>(root, "x")->id, 1);
    // A matching name is not enough: this entity exists but carries no Tag.
    EXPECT_EQ(Helper::FindChildRecursive<Tag>(root, "bare"), nullptr);
    EXPECT_EQ(Helper::FindChildRecursive<Tag>(root, "root"), nullptr) << "descendants only";
    EXPECT_EQ(Helper::FindChildRecursive<Tag>(nullptr, "x"), nullptr);

    Other* added = Helper::GetOrAddComponent<Other>(root);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Helper::GetOrAddComponent<Other>(root), added);
    EXPECT_EQ(root->GetComponents<Other>().size(), 1u);
    EXPECT_EQ(Helper::GetOrAddComponent<Tag>(root)->id, 0) << "an existing one is kept";

    eng::LogCapture capture;
    EXPECT_EQ(Helper::GetOrAddComponent<Other>(nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "GetOrAddComponent"));

    const std::vector<int> array{3, 1, 2};
    EXPECT_EQ(Helper::GetList(array), array);
}

TEST_F(GeneralHelperTest, ShuffleSamplesWithoutRepetition) {
    const std::vector<int> list{0, 1, 2, 3, 4, 5};
    struct Case {
        int size;
        std::size_t expected;
    };
    // The sample size is cut to what the list holds and never goes below zero: 10 gives 6 and -2
    // gives 0.
    for (const Case& c : {Case{3, 3}, Case{6, 6}, Case{10, 6}, Case{0, 0}, Case{-2, 0}}) {
        SCOPED_TRACE(c.size);
        const std::vector<int> sample = Helper::Shuffle(list, c.size);
        ASSERT_EQ(sample.size(), c.expected);
        // The source values all differ, so a set as large as the sample proves that no element was
        // drawn twice.
        const std::set<int> distinct(sample.begin(), sample.end());
        EXPECT_EQ(distinct.size(), sample.size());
        for (int v : sample) EXPECT_TRUE(v >= 0 && v <= 5);
    }
    EXPECT_TRUE(Helper::Shuffle(std::vector<int>{}, 3).empty());

    // Every element is equally likely to come first.
    int firsts[6] = {};
    for (int n = 0; n < 600; ++n) ++firsts[Helper::Shuffle(list, 1).front()];
    // 600 draws over 6 elements average 100 each with a standard deviation of about 9, so the
    // limits lie more than four deviations out and chance failures are rare.
    for (int count : firsts) EXPECT_TRUE(count > 60 && count < 140) << count;

    // The same seed replays the same sample.
    eng::Random::Seed(7);
    const auto a = Helper::Shuffle(list, 4);
    // The first sample moved the generator on, so it has to be seeded again before the second.
    eng::Random::Seed(7);
    EXPECT_EQ(Helper::Shuffle(list, 4), a);
}

TEST_F(GeneralHelperTest, NoRatingPromptOnDesktop) {
    // The answer is false for either value of the flag.
    EXPECT_FALSE(Helper::RateUs(false));
    EXPECT_FALSE(Helper::RateUs(true));
}

} // namespace
