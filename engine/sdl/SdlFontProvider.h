#pragma once
// Text through SDL_ttf over DejaVu Sans (regular and bold), found at run time. Glyph runs come
// out white on transparent so the renderer's vertex colour tints them. When the font files are
// missing, Init says so once and the caller keeps the built-in box font.

#include <cstddef>
#include <memory>
#include <string>

#include "engine/render/FontProvider.h"

namespace eng {

class SdlFontProvider : public FontProvider {
public:
    /// Where Debian's fonts-dejavu-core puts the files.
    static constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    /// Environment variable naming another folder holding the two files.
    static constexpr const char* kFontDirVariable = "BASTION_FONT_DIR";
    /// Largest pixel size opened; sizes outside 1..kMaxPixelSize are clamped (with a warning).
    static constexpr int kMaxPixelSize = 1024;

    SdlFontProvider();
    ~SdlFontProvider() override;
    SdlFontProvider(const SdlFontProvider&) = delete;
    SdlFontProvider& operator=(const SdlFontProvider&) = delete;

    /// Looks for the files in this folder instead (takes precedence over the environment);
    /// an empty path restores the lookup. Call before Init.
    void SetFontDir(const std::string& dir);
    /// The folder searched: the one set, else $BASTION_FONT_DIR, else kDefaultFontDir.
    std::string FontDir() const;

    /// Starts SDL_ttf and opens the fonts. False, with one warning, when the regular font cannot
    /// be opened (keep the built-in provider then); a missing bold file only costs a warning and
    /// bold is synthesised from the regular face.
    bool Init();
    /// True after a successful Init.
    bool Ready() const;
    /// Fonts currently open (one per pixel size and weight).
    std::size_t OpenFontCount() const;

    FontMetrics Metrics(int pixelSize, bool bold) override;
    float Measure(std::string_view utf8, int pixelSize, bool bold) override;
    std::shared_ptr<PixelImage> Rasterize(std::string_view utf8, int pixelSize, bool bold) override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

/// Installs an SdlFontProvider as FontProvider::Current(); false (one warning, the built-in
/// provider stays) when the fonts cannot be opened.
bool InstallSdlFonts();

} // namespace eng
