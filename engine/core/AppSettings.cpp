#include "engine/core/AppSettings.h"

#include <cstdlib>

#include "engine/core/StaticReset.h"

namespace eng {
namespace {
std::string g_product = "Product";
std::string g_company = "Company";
std::filesystem::path g_dataDir;
int g_targetFrameRate = 60;
bool g_multiTouch = true;
// The run's options go back to their defaults with the engine; names and folders stay.
const StaticReset g_optionsReset("AppSettings", [] {
    g_targetFrameRate = 60;
    g_multiTouch = true;
});
} // namespace

const std::string& AppSettings::ProductName() { return g_product; }
void AppSettings::SetProductName(std::string name) { g_product = std::move(name); }
const std::string& AppSettings::CompanyName() { return g_company; }
void AppSettings::SetCompanyName(std::string name) { g_company = std::move(name); }

std::filesystem::path AppSettings::DefaultDataDir() {
    std::filesystem::path base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        base = std::filesystem::temp_directory_path();
    return base / g_company / g_product;
}

std::filesystem::path AppSettings::DataDir() { return g_dataDir.empty() ? DefaultDataDir() : g_dataDir; }

void AppSettings::SetDataDir(std::filesystem::path dir) { g_dataDir = std::move(dir); }

int AppSettings::TargetFrameRate() { return g_targetFrameRate > 0 ? g_targetFrameRate : 60; }
void AppSettings::SetTargetFrameRate(int fps) { g_targetFrameRate = fps; }
bool AppSettings::MultiTouchEnabled() { return g_multiTouch; }
void AppSettings::SetMultiTouchEnabled(bool enabled) { g_multiTouch = enabled; }

} // namespace eng
