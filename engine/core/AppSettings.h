#pragma once
// Application-level settings the platform needs: product and company names (they name the data
// directory) and where the data directory is.

#include <filesystem>
#include <string>

namespace eng {

class AppSettings {
public:
    static const std::string& ProductName();
    static void SetProductName(std::string name);
    static const std::string& CompanyName();
    static void SetCompanyName(std::string name);

    /// $XDG_DATA_HOME (or ~/.local/share) / company / product.
    static std::filesystem::path DefaultDataDir();
    /// The data directory in use: the one set, else the default.
    static std::filesystem::path DataDir();
    static void SetDataDir(std::filesystem::path dir);

    /// Frames per second the windowed loop keeps to; 60 until set. Zero or less means "as the
    /// platform likes", which is 60 here as well.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Whether more than one finger may press at once. Off, a press that comes while the pointer
    /// is already held is dropped together with its release.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);
};

} // namespace eng
