// Text through SDL_ttf: measured runs match their images, glyphs are white with alpha on the
// baseline the metrics promise, and missing font files fall back with one warning.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/FontProvider.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlFontProvider.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using eng::SdlFontProvider;

// Runs an SdlFontProvider against the installed DejaVu fonts, or skips where they are missing. The
// first fixture opens a provider on the system folder and checks that Measure, Metrics and
// Rasterize agree with one another. The second leaves the provider to the tests, which copy font
// files into temporary folders and steer the lookup through SetFontDir or the environment
// variable. A folder has to be chosen before Init, and ScopedEnv and a final Install(nullptr) undo
// what tests change for the whole process.
fs::path SystemFont(const char* file) { return fs::path(SdlFontProvider::kDefaultFontDir) / file; }

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name) {
        // Copied into a string at once, since setenv and unsetenv may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        // An empty optional means the variable was not set before, which differs from set to an
        // empty string; it is then removed again.
        if (m_old)
            setenv(m_name, m_old->c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

class SdlFontProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(SystemFont(SdlFontProvider::kRegularFile)))
            GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core) are not installed";
        // Set explicitly, so a font folder in the environment cannot change what these tests
        // measure.
        m_provider.SetFontDir(SdlFontProvider::kDefaultFontDir);
        ASSERT_TRUE(m_provider.Init());
    }
    SdlFontProvider m_provider;
};

TEST_F(SdlFontProviderTest, RunsAreWhiteWithAlphaAsWideAsMeasuredAndAsTallAsTheMetrics) {
    for (bool bold : {false, true}) {
        for (int size : {12, 28, 64}) {
            SCOPED_TRACE(std::string(bold ? "bold " : "regular ") + std::to_string(size));
            const std::string text = "Bastion Blocks 123";
            const float width = m_provider.Measure(text, size, bold);
            const eng::FontMetrics m = m_provider.Metrics(size, bold);
            auto image = m_provider.Rasterize(text, size, bold);
            ASSERT_NE(image, nullptr);
            EXPECT_NEAR(static_cast<float>(image->Width()), width, 2.0f);
            // The text has 18 characters, so at size 28 the expected width is 0.55 * 28 * 18 =
            // 277.2, give or take 126: between 0.3 and 0.8 of the size per character.
            EXPECT_NEAR(width, 0.55f * size * static_cast<float>(text.size()), 0.25f * size * text.size())
                << "a plausible advance for Latin text";
            EXPECT_EQ(static_cast<float>(image->Height()), m.ascent + m.descent);

            int opaque = 0, clear = 0;
            bool allWhite = true;
            for (const eng::Rgba8& p : image->Pixels()) {
                // Checked on transparent pixels as well: coverage belongs in alpha alone.
                allWhite = allWhite && p.r == 255 && p.g == 255 && p.b == 255;
                // The soft edge pixels, with alpha 1..200, are counted on neither side.
                opaque += p.a > 200;
                clear += p.a == 0;
            }
            EXPECT_TRUE(allWhite);
            EXPECT_GT(opaque, 0);
            EXPECT_GT(clear, opaque) << "text covers less than its box";
        }
    }
}

TEST_F(SdlFontProviderTest, MetricsScaleWithSizeAndTheBaselineSitsAscentRowsDown) {
    const eng::FontMetrics small = m_provider.Metrics(20, false);
    const eng::FontMetrics big = m_provider.Metrics(40, false);
    EXPECT_GT(small.ascent, small.descent);
    // Descent is a positive distance below the baseline, which is why it can be added to the
    // ascent for the height of a run.
    EXPECT_GT(small.descent, 0.0f);
    EXPECT_GE(small.lineHeight, small.ascent + small.descent);
    EXPECT_NEAR(big.ascent, 2.0f * small.ascent, 2.0f);
    EXPECT_NEAR(big.lineHeight, 2.0f * small.lineHeight, 2.0f);
    EXPECT_GT(m_provider.Measure("Wide", 40, true), m_provider.Measure("Wide", 40, false));

    // "H" stands on the baseline: its lowest inked row is the last one above it.
    auto h = m_provider.Rasterize("H", 40, false);
    ASSERT_NE(h, nullptr);
    // Stays -1 if no ink is found, which cannot match the expected row. Rows count from the top,
    // so the last hit is the lowest: an ascent of 38 puts it in row 37.
    int lowest = -1;
    for (int y = 0; y < h->Height(); ++y)
        for (int x = 0; x < h->Width(); ++x)
            if (h->Get(x, y).a > 128) lowest = y;
    EXPECT_EQ(lowest, static_cast<int>(big.ascent) - 1);
}

TEST_F(SdlFontProviderTest, FontsAreOpenedOncePerSizeAndWeight) {
    // Read first because Init in SetUp may have opened fonts already. Size 33 is not requested
    // before, so the three calls below must share one newly opened font, and bold adds a second.
    const std::size_t before = m_provider.OpenFontCount();
    m_provider.Measure("a", 33, false);
    m_provider.Rasterize("a", 33, false);
    m_provider.Metrics(33, false);
    EXPECT_EQ(m_provider.OpenFontCount(), before + 1);
    m_provider.Measure("a", 33, true);
    EXPECT_EQ(m_provider.OpenFontCount(), before + 2);
}

TEST_F(SdlFontProviderTest, EmptyRunsDrawNothingAndOddSizesAreClamped) {
    EXPECT_EQ(m_provider.Rasterize("", 20, false), nullptr);
    EXPECT_EQ(m_provider.Measure("", 20, false), 0.0f);
    eng::LogCapture log;
    // Size 1 is the lower limit; the requests for 0, -3 and 1 << 20 fall outside and are treated
    // as the nearest limit, with one warning between them.
    const eng::FontMetrics one = m_provider.Metrics(1, false);
    const eng::FontMetrics zero = m_provider.Metrics(0, false);
    EXPECT_EQ(zero.lineHeight, one.lineHeight);
    EXPECT_EQ(m_provider.Measure("text", -3, false), m_provider.Measure("text", 1, false));
    EXPECT_EQ(m_provider.Metrics(1 << 20, false).ascent,
              m_provider.Metrics(SdlFontProvider::kMaxPixelSize, false).ascent);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "outside 1.."));
    EXPECT_EQ(log.Lines().size(), 1u) << "said once, not for every run";
    // Spaces still advance, and a broken UTF-8 byte does not stop the run.
    EXPECT_GT(m_provider.Measure("   ", 20, false), 0.0f);
    EXPECT_NE(m_provider.Rasterize("ok\xff", 20, false), nullptr);
}

class SdlFontLookupTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(SystemFont(SdlFontProvider::kRegularFile)) ||
            !fs::exists(SystemFont(SdlFontProvider::kBoldFile)))
            GTEST_SKIP() << "the DejaVu fonts (fonts-dejavu-core) are not installed";
    }
    // A folder holding some of the two font files.
    fs::path FontFolder(const char* name, bool regular, bool bold) {
        fs::path dir = m_tmp.Path() / name;
        fs::create_directories(dir);
        if (regular)
            fs::copy_file(SystemFont(SdlFontProvider::kRegularFile), dir / SdlFontProvider::kRegularFile);
        if (bold) fs::copy_file(SystemFont(SdlFontProvider::kBoldFile), dir / SdlFontProvider::kBoldFile);
        return dir;
    }
    testing_support::TempDir m_tmp;
};

TEST_F(SdlFontLookupTest, TheSetterBeatsTheEnvironmentWhichBeatsTheDefault) {
    const fs::path envDir = FontFolder("env", true, true);
    const fs::path setDir = FontFolder("set", true, true);
    {
        // Clears the variable, in case the environment running the tests has set it.
        ScopedEnv env(SdlFontProvider::kFontDirVariable, std::nullopt);
        EXPECT_EQ(SdlFontProvider().FontDir(), SdlFontProvider::kDefaultFontDir);
    }
    ScopedEnv env(SdlFontProvider::kFontDirVariable, envDir.string());
    SdlFontProvider fromEnv;
    EXPECT_EQ(fromEnv.FontDir(), envDir.string());
    EXPECT_TRUE(fromEnv.Init());
    SdlFontProvider fromSetter;
    fromSetter.SetFontDir(setDir.string());
    EXPECT_EQ(fromSetter.FontDir(), setDir.string());
    fromSetter.SetFontDir("");
    EXPECT_EQ(fromSetter.FontDir(), envDir.string()) << "an empty folder restores the lookup";
}

TEST_F(SdlFontLookupTest, AMissingFontFallsBackWithOneWarning) {
    // The folder exists but holds no fonts, so it is the missing regular file that Init reports,
    // by its full path.
    const fs::path empty = FontFolder("none", false, false);
    eng::LogCapture log;
    SdlFontProvider provider;
    provider.SetFontDir(empty.string());
    EXPECT_FALSE(provider.Init());
    EXPECT_FALSE(provider.Ready());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, eng::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find((empty / SdlFontProvider::kRegularFile).string()), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("built-in"), std::string::npos);

    // Used anyway, it draws nothing and says so once rather than every frame.
    log.Clear();
    // Two calls, one line: the warning is shared by Rasterize and Measure.
    EXPECT_EQ(provider.Rasterize("x", 20, false), nullptr);
    EXPECT_EQ(provider.Measure("x", 20, false), 0.0f);
    EXPECT_EQ(log.Lines().size(), 1u);

    // Once the files are there, Init can be tried again.
    provider.SetFontDir(FontFolder("later", true, true).string());
    EXPECT_TRUE(provider.Init());
    EXPECT_NE(provider.Rasterize("x", 20, false), nullptr);
}

TEST_F(SdlFontLookupTest, AMissingBoldFileEmboldensTheRegularFace) {
    eng::LogCapture log;
    SdlFontProvider provider;
    provider.SetFontDir(FontFolder("regular-only", true, false).string());
    ASSERT_TRUE(provider.Init());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "bold"));
    auto bold = provider.Rasterize("Bold", 30, true);
    ASSERT_NE(bold, nullptr);
    // Measure has to count the added boldness too, or a bold run would be laid out narrower than
    // it is drawn.
    EXPECT_GT(provider.Measure("Bold", 30, true), provider.Measure("Bold", 30, false));
}

TEST_F(SdlFontLookupTest, InstallKeepsTheBuiltInProviderWhenTheFontsAreMissing) {
    const fs::path empty = FontFolder("none", false, false);
    // Starts from the built-in provider whatever an earlier test installed; its address is kept to
    // show that a failed install leaves that very object in place.
    eng::FontProvider::Install(nullptr);
    eng::FontProvider* builtIn = &eng::FontProvider::Current();
    {
        ScopedEnv env(SdlFontProvider::kFontDirVariable, empty.string());
        eng::LogCapture log;
        EXPECT_FALSE(eng::InstallSdlFonts());
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "built-in"));
        EXPECT_EQ(&eng::FontProvider::Current(), builtIn);
    }
    {
        ScopedEnv env(SdlFontProvider::kFontDirVariable, FontFolder("ok", true, true).string());
        EXPECT_TRUE(eng::InstallSdlFonts());
        EXPECT_NE(dynamic_cast<SdlFontProvider*>(&eng::FontProvider::Current()), nullptr);
    }
    // The current provider is shared by the whole process, so the SDL one must not stay for later
    // tests.
    eng::FontProvider::Install(nullptr);
}

} // namespace
