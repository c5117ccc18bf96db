/*
 * Reads one line of text as a driver command and hands out its fields with type and range checked.
 * Parse works in a fixed order: it measures nesting on the raw text, parses, insists on an object,
 * then lets the constructor take the name. The accessors look a field up through Field and report
 * a bad one through Refuse, so the errors for fields share one wording. A field holding JSON null
 * counts as present, and the typed accessors refuse it.
 */
#include "app/DriverCommand.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace bastion {
namespace {

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

// Stream formatting keeps six significant digits, so a limit of 1000000 reads "1e+06" where
// std::to_string would give "1000000.000000".
std::string ShortNumber(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

// One pass over the raw characters, with no recursion. For {"a":[1,"]"]} the result is 2: the
// bracket inside the string changes nothing.
int DriverCommand::NestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // The escape is used up before quotes are looked at, so \" stays inside the string,
            // while in \\" the second backslash is the escaped one and the quote closes the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closing bracket at depth 0 is ignored, which keeps the count from going negative;
            // the parser rejects such text later.
            --depth;
        }
    }
    return deepest;
}

DriverCommand DriverCommand::Parse(std::string_view line) {
    if (NestingDepth(line, MAX_DEPTH) > MAX_DEPTH)
        throw CommandError("the command nests deeper than " + std::to_string(MAX_DEPTH) + " levels");
    // The last argument turns parser exceptions off: bad text comes back as a discarded value,
    // which becomes a CommandError below.
    Json json = Json::parse(line.begin(), line.end(), nullptr, false);
    if (json.is_discarded()) throw CommandError("malformed JSON");
    if (!json.is_object()) throw CommandError("a command is a JSON object");
    return DriverCommand(std::move(json));
}

DriverCommand::DriverCommand(Json json) : m_json(std::move(json)) {
    auto cmd = m_json.find("cmd");
    if (cmd == m_json.end() || !cmd->is_string()) throw CommandError("missing \"cmd\"");
    m_name = cmd->get<std::string>();
}

// The pointer leads into m_json, so it must not outlive this command.
const DriverCommand::Json* DriverCommand::Field(const char* key) const {
    auto it = m_json.find(key);
    return it == m_json.end() ? nullptr : &*it;
}

bool DriverCommand::Has(const char* key) const { return Field(key) != nullptr; }

void DriverCommand::Refuse(const char* key, const std::string& expected) {
    throw CommandError(Quoted(key) + " must be " + expected);
}

std::optional<long long> DriverCommand::Integer(const char* key, long long min, long long max) const {
    const Json* field = Field(key);
    if (!field) return std::nullopt;
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // Unsigned values beyond the signed range are out of range, never wrapped.
    if (!field->is_number_integer()) Refuse(key, expected);
    // Converted without this test, 18446744073709551615 would turn into -1 and could pass a range
    // that includes it.
    if (field->is_number_unsigned() &&
        field->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<long long>::max()))
        Refuse(key, expected);
    const long long value = field->get<long long>();
    if (value < min || value > max) Refuse(key, expected);
    return value;
}

std::optional<double> DriverCommand::Number(const char* key, double min, double max) const {
    const Json* field = Field(key);
    if (!field) return std::nullopt;
    if (!field->is_number()) Refuse(key, "a number from " + ShortNumber(min) + " to " + ShortNumber(max));
    const double value = field->get<double>();
    // The finite test has to stand beside the range: both comparisons are false for NaN.
    if (!std::isfinite(value) || value < min || value > max)
        Refuse(key, "a number from " + ShortNumber(min) + " to " + ShortNumber(max));
    return value;
}

std::optional<bool> DriverCommand::Bool(const char* key) const {
    const Json* field = Field(key);
    if (!field) return std::nullopt;
    if (!field->is_boolean()) Refuse(key, "true or false");
    return field->get<bool>();
}

std::optional<std::string> DriverCommand::Text(const char* key) const {
    const Json* field = Field(key);
    if (!field) return std::nullopt;
    if (!field->is_string() || field->get_ref<const std::string&>().empty())
        Refuse(key, "a non-empty string");
    const std::string& text = field->get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos) Refuse(key, "a string without NUL characters");
    return text;
}

std::optional<glm::vec2> DriverCommand::Point(const char* key, double limit) const {
    const Json* field = Field(key);
    if (!field) return std::nullopt;
    const std::string expected =
        "[x, y], two numbers from " + ShortNumber(-limit) + " to " + ShortNumber(limit);
    if (!field->is_array() || field->size() != 2) Refuse(key, expected);
    double xy[2];
    for (std::size_t i = 0; i < 2; ++i) {
        const Json& v = (*field)[i];
        if (!v.is_number()) Refuse(key, expected);
        xy[i] = v.get<double>();
        // Checked as double, before the narrowing to float below. With a limit of 10, [10, -10]
        // passes and [10.5, 0] is refused.
        if (!std::isfinite(xy[i]) || std::fabs(xy[i]) > limit) Refuse(key, expected);
    }
    return glm::vec2(static_cast<float>(xy[0]), static_cast<float>(xy[1]));
}

const DriverCommand::Json* DriverCommand::Value(const char* key) const { return Field(key); }

} // namespace bastion
