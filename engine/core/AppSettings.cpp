#include "engine/core/AppSettings.h"

#include <cstdlib>

namespace eng {
namespace {
std::string g_product = "Product";
std::string g_company = "Company";
std::filesystem::path g_dataDir;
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

} // namespace eng
