#pragma once
// One line of the driver channel read as a command. The line's nesting depth is measured before it
// is parsed, so no input can make the parser or a later copy recurse deeply; every field is then
// read through one checked accessor that names the field when it has the wrong type or is out of
// range. Nothing here touches the game, so a fuzzer can feed it any bytes.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace bastion {

/// A line that is no usable command, or a field of it that cannot be used; the message says which.
class CommandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class DriverCommand {
public:
    using Json = nlohmann::ordered_json;

    /// Deepest nesting of arrays and objects in a line; the command object itself is level 1.
    static constexpr int MAX_DEPTH = 32;

    /// Reads one line; throws CommandError when it is too deeply nested, malformed, no object or
    /// has no "cmd" string.
    static DriverCommand Parse(std::string_view line);
    /// The nesting depth of the arrays and objects in a JSON text, brackets in strings not counted;
    /// stops counting once it passes `limit`.
    static int NestingDepth(std::string_view text, int limit);

    /// The command's name ("step", "tap", ...).
    const std::string& Name() const { return m_name; }
    /// True when the command has this field.
    bool Has(const char* key) const;

    // The accessors: an absent field reads as nothing; a present one that is of the wrong type or
    // out of range throws CommandError naming the field.

    /// A whole number from `min` to `max`.
    std::optional<long long> Integer(const char* key, long long min, long long max) const;
    /// A number from `min` to `max` (JSON numbers are always finite).
    std::optional<double> Number(const char* key, double min, double max) const;
    /// true or false.
    std::optional<bool> Bool(const char* key) const;
    /// A non-empty string without NUL characters.
    std::optional<std::string> Text(const char* key) const;
    /// An [x, y] pair of numbers, each within ±limit.
    std::optional<glm::vec2> Point(const char* key, double limit) const;
    /// Any JSON value, as it is.
    const Json* Value(const char* key) const;

private:
    explicit DriverCommand(Json json);
    /// The field, or null when absent.
    const Json* Field(const char* key) const;
    /// Throws the error of a field that is present but unusable.
    [[noreturn]] static void Refuse(const char* key, const std::string& expected);

    Json m_json;
    std::string m_name;
};

} // namespace bastion
