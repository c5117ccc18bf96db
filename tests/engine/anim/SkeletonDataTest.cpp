// Skeleton files: every part of the format read back, faults that leave no usable skeleton
// (error, null) against faults that load with a warning and a safe default, files and the
// registry by name.

#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/AnimTestScene.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/SkeletonDataRegistry.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace {

using eng::CurveType;
using eng::LogCapture;
using eng::LogLevel;
using eng::SkeletonData;

// Adds nothing to AnimTest but a suite name; MakeSkeleton comes from there. The tests parse short
// JSON texts while a LogCapture is alive, then check both the data that came back and what was
// logged, since a fault has to show in both.
class SkeletonDataTest : public anim_test::AnimTest {};

TEST_F(SkeletonDataTest, ReadsEveryPartOfTheFormat) {
    const char* json = R"({
      "bones": [ { "name": "root" },
                 { "name": "arm", "parent": "root", "x": 0.2, "y": 0.5, "rotation": 30,
                   "scaleX": 2, "scaleY": 0.5, "length": 0.4 } ],
      "slots": [ { "name": "back", "bone": "root", "drawOrder": 5 },
                 { "name": "arm", "bone": "arm", "attachment": "Test/Arm", "color": "#ff000080",
                   "x": 0.1, "rotation": 45 } ],
      "skins": [ { "name": "gold", "attachments": { "Test/Arm": "Test/GoldArm", "Test/Body": null } } ],
      "animations": [ { "name": "Wave",
         "bones": { "arm": { "rotate": [ { "time": 0, "value": 0, "curve": "easeInOut" },
                                         { "time": 0.5, "value": 45 } ],
                             "translate": [ { "time": 0, "x": 1, "y": 2, "curve": "stepped" } ],
                             "scale": [ { "time": 0.25, "x": 3 } ] } },
         "slots": { "arm": { "color": [ { "time": 0, "color": [0, 1, 0, 1] } ],
                             "attachment": [ { "time": 0.75, "name": null } ] } },
         "events": [ { "time": 0.6, "name": "hit", "int": 3, "float": 0.5, "string": "x" } ] } ]
    })";
    // Created before the parse, because it has to be listening when FromJson logs.
    LogCapture log;
    auto data = SkeletonData::FromJson(json, "Sample");
    ASSERT_NE(data, nullptr);
    // An unregistered attachment would log a warning, so silence also means that the sprites named
    // above are known. The message calls front() only when the check fails, which is when there is
    // a line to show.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    ASSERT_EQ(data->bones.size(), 2u);
    const eng::BoneData& arm = data->bones[1];
    // Parents are stored as indices into the bone list, with -1 for a bone that has none.
    EXPECT_EQ(arm.parent, 0);
    EXPECT_FLOAT_EQ(arm.x, 0.2f);
    EXPECT_FLOAT_EQ(arm.rotation, 30.0f);
    EXPECT_FLOAT_EQ(arm.scaleX, 2.0f);
    EXPECT_FLOAT_EQ(arm.scaleY, 0.5f);
    EXPECT_FLOAT_EQ(arm.length, 0.4f);
    EXPECT_EQ(data->bones[0].parent, -1);

    ASSERT_EQ(data->slots.size(), 2u);
    EXPECT_EQ(data->slots[0].attachment, "");
    EXPECT_EQ(data->slots[1].attachment, "Test/Arm");
    // Eight hex digits carry alpha last: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(data->slots[1].color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(data->slots[1].color.r, 1.0f);
    EXPECT_FLOAT_EQ(data->slots[1].rotation, 45.0f);
    // The explicit draw order puts "back" (5) after "arm" (its place in the list, 1).
    EXPECT_EQ(data->SetupDrawOrder(), (std::vector<int>{1, 0}));

    const eng::SkinData* skin = data->FindSkin("gold");
    ASSERT_NE(skin, nullptr);
    // at() throws for a missing key, so these two lines also show that both entries were kept,
    // including the one mapped to null.
    EXPECT_EQ(skin->attachments.at("Test/Arm"), "Test/GoldArm");
    EXPECT_EQ(skin->attachments.at("Test/Body"), ""); // null hides

    const eng::Animation* wave = data->FindAnimation("Wave");
    ASSERT_NE(wave, nullptr);
    // The last key is looked for across every kind of timeline: rotation ends at 0.5, the event is
    // at 0.6 and the attachment key at 0.75, so 0.75 wins.
    EXPECT_FLOAT_EQ(wave->duration, 0.75f); // no duration given: the last key's time
    ASSERT_EQ(wave->bones.size(), 1u);
    EXPECT_EQ(wave->bones[0].rotate[0].curve, CurveType::EaseInOut);
    EXPECT_EQ(wave->bones[0].translate[0].curve, CurveType::Stepped);
    EXPECT_EQ(wave->bones[0].scale[0].value, glm::vec2(3.0f, 1.0f)); // a missing scale axis is 1
    EXPECT_EQ(wave->slots[0].color[0].value, glm::vec4(0, 1, 0, 1));
    // A key whose name is null is still a real key: it is kept in the timeline and, at 0.75, sets
    // the duration.
    EXPECT_EQ(wave->slots[0].attachment[0].name, "");
    ASSERT_EQ(wave->events.size(), 1u);
    EXPECT_EQ(wave->events[0].name, "hit");
    EXPECT_EQ(wave->events[0].intValue, 3);
    EXPECT_EQ(wave->events[0].floatValue, 0.5f);
    EXPECT_EQ(wave->events[0].stringValue, "x");
}

// Each case breaks one rule and expects null plus an error that names the culprit, so an author
// can find it in the file.
TEST_F(SkeletonDataTest, FaultsThatLeaveNoSkeletonLogAnErrorAndGiveNull) {
    // Begins with its own comma so that it can be spliced in straight after the bone list.
    const std::string slot = R"(, "slots": [ { "name": "s", "bone": "root" } ])";
    struct Case {
        const char* what;
        std::string json;
        // A fragment of the expected message, not the whole text.
        const char* logged;
    };
    // A parent has to stand earlier in the list than its child: in "parent after child" bone b
    // exists, but comes too late. Accepted data therefore has parent indices below the child's
    // own, and a walk in list order meets parents first.
    const Case cases[] = {
        {"bad JSON", R"({"bones": [ { "name": "root" } )", "not valid JSON"},
        {"not an object", R"([1, 2])", "top level"},
        {"no bones", R"({"slots": []})", "'bones' must be a non-empty list"},
        {"empty bones", R"({"bones": []})", "'bones' must be a non-empty list"},
        {"bone without a name", R"({"bones": [ { "x": 1 } ]})", "bone 0 has no name"},
        {"duplicate bone", R"({"bones": [ { "name": "a" }, { "name": "a" } ]})", "bone 'a' is defined twice"},
        {"missing parent", R"({"bones": [ { "name": "a", "parent": "ghost" } ]})",
         "parent 'ghost' of bone 'a' is not defined before it"},
        {"parent after child", R"({"bones": [ { "name": "a", "parent": "b" }, { "name": "b" } ]})",
         "parent 'b' of bone 'a'"},
        {"slot on unknown bone",
         R"({"bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "leg" } ]})",
         "slot 's' is on unknown bone 'leg'"},
        {"duplicate slot",
         R"({"bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root" }, { "name": "s", "bone": "root" } ]})",
         "slot 's' is defined twice"},
        {"animation without a name",
         R"({"bones": [ { "name": "root" } ])" + slot + R"(, "animations": [ {} ]})",
         "animation 0 has no name"},
        {"duplicate animation",
         R"({"bones": [ { "name": "root" } ], "animations": [ { "name": "A" }, { "name": "A" } ]})",
         "animation 'A' is defined twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh capture for each case, so an error logged by an earlier one cannot satisfy this
        // check.
        LogCapture log;
        EXPECT_EQ(SkeletonData::FromJson(c.json, "Broken"), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.logged))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        // The name passed to FromJson has to appear as well, or a fault among many files could not
        // be traced to its skeleton.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton 'Broken'"));
    }
}

TEST_F(SkeletonDataTest, SmallFaultsWarnAndLoadWithSafeDefaults) {
    struct Case {
        const char* what;
        const char* extra; // appended after the bones and slots
        // Goes inside the only slot's object, before its closing brace. Like extra, it brings its
        // own leading comma or is empty.
        const char* slotExtra;
        const char* warned;
        // Looks at what was loaded in place of the faulty value, which the warning alone would not
        // show.
        std::function<void(const SkeletonData&)> check;
    };
    const Case cases[] = {
        {"unknown attachment", "", R"(, "attachment": "Nowhere/Sprite")",
         "attachment 'Nowhere/Sprite' is not a registered sprite",
         [](const SkeletonData& d) { EXPECT_EQ(d.slots[0].attachment, "Nowhere/Sprite"); }},
        {"unknown keyed attachment",
         R"(, "animations": [ { "name": "A", "slots": { "s": { "attachment": [ { "time": 0, "name": "Ghost" } ] } } } ])",
         "", "attachment 'Ghost' is not a registered sprite",
         [](const SkeletonData& d) { EXPECT_EQ(d.animations[0].slots.size(), 1u); }},
        {"timeline for an unknown bone",
         R"(, "animations": [ { "name": "A", "duration": 1, "bones": { "tail": { "rotate": [ { "time": 0, "value": 5 } ] } } } ])",
         "", "bone 'tail': no such bone",
         [](const SkeletonData& d) { EXPECT_TRUE(d.animations[0].bones.empty()); }},
        {"unknown curve",
         R"(, "animations": [ { "name": "A", "bones": { "root": { "rotate": [ { "time": 0, "value": 5, "curve": "bouncy" } ] } } } ])",
         "", "unknown curve 'bouncy'",
         [](const SkeletonData& d) {
             // The key survives; only its curve falls back to linear.
             EXPECT_EQ(d.animations[0].bones[0].rotate[0].curve, CurveType::Linear);
         }},
        {"bad colour", "", R"(, "color": "#12")", "is not #RRGGBB",
         [](const SkeletonData& d) { EXPECT_EQ(d.slots[0].color, glm::vec4(1.0f)); }},
        {"keys out of order",
         R"(, "animations": [ { "name": "A", "bones": { "root": { "rotate": [ { "time": 1, "value": 10 }, { "time": 0, "value": 0 } ] } } } ])",
         "", "not in time order",
         [](const SkeletonData& d) {
             // The keys are written with times 1 and 0 and come back sorted. Values travel with
             // their times, so the 10 given at time 1 is now second.
             EXPECT_EQ(d.animations[0].bones[0].rotate[0].time, 0.0f);
             EXPECT_EQ(d.animations[0].bones[0].rotate[1].value, 10.0f);
         }},
        {"number given as text", "", R"(, "x": "left")", "'x' is not a number",
         [](const SkeletonData& d) { EXPECT_EQ(d.slots[0].x, 0.0f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // For the bad colour this gives a slot reading "name": "s", "bone": "root", "color":
        // "#12", with nothing after the slot list.
        const std::string json =
            std::string(R"({"bones": [ { "name": "root" } ], "slots": [ { "name": "s", "bone": "root")") +
            c.slotExtra + " } ]" + c.extra + "}";
        LogCapture log;
        auto data = SkeletonData::FromJson(json, "Loose");
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warned))
            << (log.Lines().empty() ? "" : log.Lines().back().text);
        // A warning is the worst a small fault may cause; an error would mean that the skeleton
        // was treated as unusable.
        EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
        c.check(*data);
    }
}

TEST_F(SkeletonDataTest, FilesLoadUnderTheirStemAndUnreadableOnesAreReported) {
    testing_support::TempDir dir;
    // Each stream is a temporary, destroyed at the end of its statement, so the file is flushed
    // and closed before LoadDirectory reads it.
    std::ofstream(dir.Path() / "Knight.json") << anim_test::kSkeletonJson;
    std::ofstream(dir.Path() / "Broken.json") << "{ not json";
    std::ofstream(dir.Path() / "notes.txt") << "ignored";

    LogCapture log;
    // Returns how many skeletons were loaded: one of three files, as Broken.json fails to parse
    // and notes.txt is not a skeleton file. One bad file does not stop the others.
    EXPECT_EQ(eng::SkeletonDataRegistry::LoadDirectory(dir.Path().string()), 1);
    EXPECT_TRUE(eng::SkeletonDataRegistry::Has("Knight"));
    EXPECT_FALSE(eng::SkeletonDataRegistry::Has("Broken"));
    // The name in the error is the file's stem, the same name a good file is registered under.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Skeleton 'Broken'"));

    // A path that cannot be opened ends like bad content, with null and an error, and does not
    // throw.
    EXPECT_EQ(SkeletonData::FromFile((dir.Path() / "missing.json").string()), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read"));
}

TEST_F(SkeletonDataTest, RegistryWarnsOncePerUnknownNameAndKeepsDataAliveForHolders) {
    LogCapture log;
    EXPECT_EQ(eng::SkeletonDataRegistry::Find("Ghost"), nullptr);
    EXPECT_EQ(eng::SkeletonDataRegistry::Find("Ghost"), nullptr);
    int warnings = 0;
    // Adds 1 for each line that mentions the name, as the comparison converts to 0 or 1. Two
    // lookups must leave one line, or a lookup made every frame would flood the log.
    for (const auto& line : log.Lines()) warnings += line.text.find("'Ghost'") != std::string::npos;
    EXPECT_EQ(warnings, 1);

    // The data itself is valid here, so the null result is down to the name.
    EXPECT_EQ(eng::SkeletonDataRegistry::Register("", SkeletonData::FromJson(anim_test::kSkeletonJson)),
              nullptr);
    // Text that fails to parse must not leave an entry behind, which the Has check below confirms.
    EXPECT_EQ(eng::SkeletonDataRegistry::LoadText("Bad", "{"), nullptr);
    EXPECT_FALSE(eng::SkeletonDataRegistry::Has("Bad"));

    // A skeleton in use keeps its data when the registry lets go of it.
    auto& skel = MakeSkeleton();
    eng::SkeletonDataRegistry::Clear();
    // The animation is looked up by name after the registry was cleared, so a non-null result
    // means the skeleton holds the data itself.
    ASSERT_NE(skel.SetAnimation(0, "Right", true), nullptr);
    skel.Advance(0.1f);
    // Advancing and reading a bone's place use the animation's keys and the bone list, so more
    // than the name lookup has to outlive the registry.
    EXPECT_FLOAT_EQ(BodyX(skel), 1.0f);
}

} // namespace
