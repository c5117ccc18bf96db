// The ads through the executable: the state's "ads" section in every --ads mode, a bad mode
// refused, the built-in player taking a video only when the network fills, and screenshots of the
// notice before an interstitial and of the simulated network's ads, with the player going on
// once each has played out.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

// Runs the game headless under the driver with these flags and commands; the answers in order.
std::vector<Json> Drive(const std::vector<std::string>& flags, const std::vector<Json>& commands,
                        std::string* stderrText = nullptr) {
    testing_support::TempDir data;
    std::vector<std::string> args = {"--headless", "--driver", "--seed", "7", "--data-dir", data.Path().string()};
    args.insert(args.end(), flags.begin(), flags.end());
    std::string input;
    for (const Json& c : commands) input += c.dump() + "\n";
    input += "{\"cmd\":\"quit\"}\n";
    const auto run = testing_support::RunProcess(BASTION_EXE, args, input);
    EXPECT_EQ(run.exitCode, 0) << run.stderrText.substr(0, 4000);
    EXPECT_EQ(run.stderrText.find("[error]"), std::string::npos) << run.stderrText.substr(0, 4000);
    if (stderrText) *stderrText = run.stderrText;
    std::vector<Json> answers;
    for (const std::string& line : run.stdoutLines) answers.push_back(Json::parse(line, nullptr, false));
    return answers;
}

Json Until(const std::string& path, const Json& value, int maxFrames) {
    return {{"cmd", "until"}, {"path", path}, {"equals", value}, {"max_frames", maxFrames}};
}
Json Steps(int frames) { return {{"cmd", "step"}, {"frames", frames}}; }
Json State() { return {{"cmd", "state"}}; }
Json Shot(const std::string& path) { return {{"cmd", "screenshot"}, {"path", path}}; }

// A screenshot with the looks these checks ask for.
struct Picture : testing_support::Screenshot {
    using Screenshot::Screenshot;
    bool Dark(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] < 50 && p[1] < 50 && p[2] < 60;
    }
    bool Light(int x, int y) const {
        const unsigned char* p = At(x, y);
        return p[0] > 220 && p[1] > 220 && p[2] > 220;
    }
    /// Pixels in the row band [y0, y1) that are gold (the notice's title).
    int GoldIn(int y0, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = At(x, y);
                n += p[0] > 200 && p[1] > 150 && p[2] < 120;
            }
        return n;
    }
};

TEST(AdsDriver, EveryModeReportsItsNetworkInTheState) {
    const struct {
        const char* mode;
        bool fills;
    } cases[] = {{"fill", true}, {"nofill", false}, {"noshow", true}, {"skip", true}, {"instant", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const auto a = Drive({"--ads", c.mode}, {Until("scene", "IngameScene", 1200), Steps(150), State()});
        ASSERT_EQ(a.size(), 4u);
        ASSERT_EQ(a[0]["ok"], true) << a[0].dump();
        const Json& ads = a[2]["ads"];
        EXPECT_EQ(ads["mode"], c.mode);
        EXPECT_EQ(ads["rewardedLoaded"], c.fills);
        EXPECT_EQ(ads["interstitialLoaded"], c.fills);
        EXPECT_EQ(ads["waitingForVideo"], false);
        EXPECT_EQ(ads["showing"], nullptr);
    }
}

TEST(AdsDriver, WithoutTheFlagTheNetworkFillsAndABadModeIsRefused) {
    const auto a = Drive({}, {State()});
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0]["ads"]["mode"], "fill");

    testing_support::TempDir data;
    const auto run = testing_support::RunProcess(
        BASTION_EXE, {"--headless", "--frames", "1", "--ads", "sometimes", "--data-dir", data.Path().string()}, "");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.stderrText.find("--ads"), std::string::npos) << run.stderrText;
}

TEST(AdsDriver, ThePlayerTakesTheDoubledChestOnlyWhenTheNetworkFills) {
    testing_support::TempDir shots;
    const std::string png = (shots.Path() / "rewarded.png").string();
    // Filled: the chest of wave 3 is claimed twice, through a video that plays on screen.
    const auto filled = Drive({"--autoplay", "--ads", "fill", "--render", "offscreen"},
                              {Until("ads.showing", "rewarded", 9000), Steps(30), Shot(png), State(),
                               Until("ads.waitingForVideo", false, 600), Until("pages.0", "BrevantGHUDMenu", 900)});
    ASSERT_EQ(filled.size(), 7u);
    for (std::size_t i = 0; i + 1 < filled.size(); ++i) EXPECT_EQ(filled[i]["ok"], true) << i << filled[i].dump();
    EXPECT_TRUE(filled[3]["ads"]["waitingForVideo"]);
    EXPECT_EQ(filled[3]["pages"][0], "BrevantG2RewardMenu") << "the doubled chest";
    const Picture ad(png);
    ASSERT_EQ(ad.w, 540);
    EXPECT_TRUE(ad.Dark(20, 900)) << "the ad covers the game";
    EXPECT_TRUE(ad.Light(270, 350)) << "its panel in the middle";
    const unsigned char* close = ad.At(500, 40);
    EXPECT_GT(close[0], 150) << "the red close button top right";
    EXPECT_LT(close[1], 100);

    // Skipping: the same chest is claimed once, and no video ever plays.
    const auto skipping =
        Drive({"--autoplay", "--ads", "skip"}, {Until("pages.0", "BrevantG2RewardMenu", 9000),
                                                Until("ads.showing", "rewarded", 600), State()});
    ASSERT_EQ(skipping.size(), 4u);
    EXPECT_EQ(skipping[0]["ok"], true);
    EXPECT_EQ(skipping[1]["error"], "timeout");
    EXPECT_EQ(skipping[2]["ads"]["showing"], nullptr);
}

TEST(AdsDriver, TheNoticeAndTheInterstitialShowAfterAWaveOnceDueAndThePlayerGoesOn) {
    testing_support::TempDir shots;
    const std::string noticePng = (shots.Path() / "notice.png").string();
    const std::string adPng = (shots.Path() / "interstitial.png").string();
    const auto a = Drive({"--autoplay", "--ads", "skip", "--render", "offscreen"},
                         {Until("pages.0", "BrevantTAVIKShowingIAdPage", 12000), Steps(30), Shot(noticePng), State(),
                          Until("ads.showing", "interstitial", 300), Steps(10), Shot(adPng), State(),
                          Until("ads.showing", nullptr, 600), Until("level.state", "Play", 3000), State()});
    ASSERT_EQ(a.size(), 12u);
    for (std::size_t i = 0; i + 1 < a.size(); ++i) EXPECT_EQ(a[i]["ok"], true) << i << a[i].dump();
    EXPECT_GE(a[3]["time"].get<double>(), 95.0) << "not before 95 s";
    EXPECT_EQ(a[3]["level"]["state"], "EndBattle") << "at the end of a wave";
    EXPECT_EQ(a[7]["ads"]["showing"], "interstitial");

    const Picture notice(noticePng);
    ASSERT_EQ(notice.w, 540);
    EXPECT_TRUE(notice.Dark(20, 20));
    EXPECT_TRUE(notice.Dark(520, 900));
    EXPECT_GT(notice.GoldIn(230, 310), 2000) << "\"Ad Break!\" across the upper middle";
    const Picture ad(adPng);
    ASSERT_EQ(ad.w, 540);
    EXPECT_TRUE(ad.Dark(20, 20));
    EXPECT_TRUE(ad.Light(270, 350));
    EXPECT_EQ(a[10]["ads"]["showing"], nullptr);
    EXPECT_EQ(a[10]["level"]["state"], "Play") << "the player went on into the next wave";
}

} // namespace
