#include "engine/json/JsonRecord.h"

#include "engine/core/Mathf.h"

#include <cstring>
#include <version>

#if defined(__cpp_lib_to_chars)
#include <charconv>
#else
#include <cstdio>
#include <cstdlib>
#endif

namespace eng::json_detail {
namespace {

// The double read from the float's shortest decimal text; false when the text could not be made.
bool ParseShortest(float value, double& parsed) {
#if defined(__cpp_lib_to_chars)
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    if (written.ec != std::errc()) return false;
    const auto read = std::from_chars(text, written.ptr, parsed);
    return read.ec == std::errc() && read.ptr == written.ptr;
#else
    // Standard libraries without floating-point <charconv>: the fewest significant digits that
    // read back as the same float. This matches <charconv> except for whole floats of 8 digits or
    // more, where <charconv> keeps every integer digit (240823472 against 240823470); both read
    // back as the same float.
    char text[64];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        parsed = std::strtod(text, nullptr);
        if (eng::SameBits(static_cast<float>(parsed), value)) return true;
    }
    return false;
#endif
}

} // namespace

double FloatAsShortestDouble(float value) {
    const double widened = static_cast<double>(value);
    double parsed = 0.0;
    if (!ParseShortest(value, parsed)) return widened;
    // The reader narrows what it parses; if that would not give this very float, widen instead.
    if (!eng::SameBits(static_cast<float>(parsed), value)) return widened;
    return parsed;
}

void WarnNonFinite(std::string_view field) {
    Log::Warning(std::string("JSON: field '") + std::string(field) +
                 "' is not a finite number (NaN or infinity); wrote 0");
}

void WarnWrongType(std::string_view field, const Json& value) {
    Log::Warning(std::string("JSON: field '") + std::string(field) + "' holds a " + value.type_name() +
                 " of the wrong type; kept its current value");
}

std::string Dump(const Json& value) {
    try {
        return value.dump();
    } catch (const Json::type_error&) {
        Log::Warning("JSON: a string field is not valid UTF-8; replaced the bad bytes");
        return value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
}

std::optional<Json> ParseObject(std::string_view text) {
    Json value;
    try {
        value = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        Log::Warning(std::string("JSON: could not parse record text: ") + e.what());
        return std::nullopt;
    }
    if (!value.is_object()) {
        Log::Warning(std::string("JSON: could not parse record text as a record: it is a ") +
                     value.type_name() + ", not an object");
        return std::nullopt;
    }
    return value;
}

} // namespace eng::json_detail
