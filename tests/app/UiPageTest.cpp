// The UI layer end to end through the executable: a page fades in, takes a tap through its touch
// radius, and is captured off-screen with its icons and coloured text visible.

#include <stb/stb_image.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Json = nlohmann::json;

std::vector<Json> Drive(const testing_support::TempDir& data, const std::vector<std::string>& extra,
                        const std::string& commands) {
    std::vector<std::string> args = {"--headless",  "--driver",   "--scene",
                                     "UiTestScene", "--data-dir", data.Path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    auto r = testing_support::RunProcess(BASTION_EXE, args, commands);
    EXPECT_EQ(r.exitCode, 0) << r.stderrText;
    std::vector<Json> out;
    for (const auto& line : r.stdoutLines) out.push_back(Json::parse(line, nullptr, false));
    return out;
}

TEST(UiPage, FadesInAndTakesATapThroughItsTouchRadius) {
    testing_support::TempDir data;
    // The 40×40 target sits at [250, 535, 40, 40] in driver pixels; its touch radius is 35.
    auto a = Drive(data, {},
                   "{\"cmd\":\"find\",\"name\":\"UiTestPage\"}\n"
                   "{\"cmd\":\"step\",\"frames\":20}\n"
                   "{\"cmd\":\"state\"}\n"
                   "{\"cmd\":\"find\",\"name\":\"TapTarget\"}\n"
                   "{\"cmd\":\"tap_at\",\"x\":220,\"y\":555}\n"
                   "{\"cmd\":\"find\",\"name\":\"TapCount\"}\n"
                   "{\"cmd\":\"tap_at\",\"x\":205,\"y\":555}\n"
                   "{\"cmd\":\"tap\",\"name\":\"TapTarget\"}\n"
                   "{\"cmd\":\"find\",\"name\":\"TapCount\"}\n"
                   "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[0]["alpha"], 0.0) << "a page starts transparent";
    EXPECT_GT(a[2]["pages"].size(), 0u);
    EXPECT_EQ(a[2]["pages"][0], "UiTestPage");
    EXPECT_GT(a[3]["alpha"].get<double>(), 0.9) << "about a third of a second fades it in";
    EXPECT_EQ(a[3]["rect"], Json::array({250.0, 535.0, 40.0, 40.0}));
    EXPECT_EQ(a[5]["text"], "Taps: 1") << "30 pixels left of the edge is inside the touch radius";
    EXPECT_EQ(a[8]["text"], "Taps: 2") << "45 pixels off missed; the tap on the centre hit";
}

TEST(UiPage, OffscreenScreenshotShowsIconsAndColouredText) {
    testing_support::TempDir data;
    const std::string png = (data.Path() / "page.png").string();
    auto a = Drive(data, {"--render", "offscreen"},
                   "{\"cmd\":\"step\",\"frames\":40}\n"
                   "{\"cmd\":\"find\",\"name\":\"Wallet\"}\n"
                   "{\"cmd\":\"screenshot\",\"path\":\"" +
                       png +
                       "\"}\n"
                       "{\"cmd\":\"quit\"}\n");
    ASSERT_EQ(a.size(), 4u);
    ASSERT_EQ(a[2]["ok"], true) << a[2].dump();
    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);

    // Inside the label's rectangle: count gold pixels (the coin icon and the "gold coins" run)
    // and cyan ones (the diamond icon and the "diamonds" run), left and right of the middle.
    const auto rect = a[1]["rect"];
    const int x0 = rect[0].get<int>(), y0 = rect[1].get<int>();
    const int x1 = x0 + rect[2].get<int>(), y1 = y0 + rect[3].get<int>();
    int goldLeft = 0, goldRight = 0, cyan = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 4;
            const bool gold = p[0] > 200 && p[1] > 120 && p[1] < 230 && p[2] < 90;
            const bool blue = p[2] > 170 && p[1] > 130 && p[0] < 120;
            if (gold) (x < (x0 + x1) / 2 - 40 ? goldLeft : goldRight)++;
            if (blue) ++cyan;
        }
    }
    stbi_image_free(pixels);
    EXPECT_GT(goldLeft, 100) << "the coin icon";
    EXPECT_GT(goldRight, 100) << "the gold run of text";
    EXPECT_GT(cyan, 100) << "the diamond icon and the blue run";
}

} // namespace
