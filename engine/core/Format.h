#pragma once
// Text formatting with C#-style positional patterns ("{0} of {1}", "{0:F1}", "{1:X2}") on top of
// fmt, so label patterns from the game's content read the same as they were authored. Floats
// print in their shortest form by default (up to 7 significant digits: 0.175, 4.75, 3).

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

/// One argument of Format, reduced to the few kinds the pattern language knows.
struct FormatArg {
    enum class Kind { Signed, Unsigned, Float, Double, Text };
    Kind m_kind = Kind::Text;
    std::int64_t m_signed = 0;
    std::uint64_t m_unsigned = 0;
    double m_real = 0.0;
    int m_bytes = 0; ///< Width of the original integer type, for hex of negative values.
    std::string m_text;
};

namespace format_detail {

template <class T>
concept HasToString = requires(const T& v) {
    { ToString(v) } -> std::convertible_to<std::string_view>;
};

template <class T>
inline constexpr bool kUnsupported = false;

template <class T>
FormatArg MakeArg(const T& value) {
    using U = std::remove_cvref_t<T>;
    FormatArg arg;
    if constexpr (std::is_same_v<U, bool>) {
        arg.m_text = value ? "True" : "False";
    } else if constexpr (std::is_same_v<U, char>) {
        arg.m_text.assign(1, value);
    } else if constexpr (std::is_integral_v<U> && std::is_signed_v<U>) {
        arg.m_kind = FormatArg::Kind::Signed;
        arg.m_signed = static_cast<std::int64_t>(value);
        arg.m_bytes = static_cast<int>(sizeof(U));
    } else if constexpr (std::is_integral_v<U>) {
        arg.m_kind = FormatArg::Kind::Unsigned;
        arg.m_unsigned = static_cast<std::uint64_t>(value);
        arg.m_bytes = static_cast<int>(sizeof(U));
    } else if constexpr (std::is_same_v<U, float>) {
        arg.m_kind = FormatArg::Kind::Float;
        arg.m_real = static_cast<double>(value);
    } else if constexpr (std::is_floating_point_v<U>) {
        arg.m_kind = FormatArg::Kind::Double;
        arg.m_real = static_cast<double>(value);
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        if (value != nullptr) arg.m_text = value; // a null text prints as nothing
    } else if constexpr (std::is_convertible_v<const U&, std::string_view>) {
        arg.m_text = std::string_view(value);
    } else if constexpr (HasToString<U>) {
        arg.m_text = std::string_view(ToString(value)); // named enumerations print their names
    } else if constexpr (std::is_enum_v<U>) {
        return MakeArg(static_cast<std::underlying_type_t<U>>(value));
    } else {
        static_assert(kUnsupported<U>, "Format: unsupported argument type");
    }
    return arg;
}

} // namespace format_detail

/// Formats already converted arguments; see Format.
std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args);

/// C#-style positional formatting: "{0}" (may repeat; arguments may go unused), "{0,5}" /
/// "{0,-5}" (padding), "{0:X2}" / "{0:x4}" (hex), "{0:D2}" (zero-padded integer), "{0:F1}",
/// "{0:N0}" (fixed decimals, N with "," thousands), "{0:G}", custom "0.0" / "#,0.##", and
/// "{{" / "}}" for braces. A malformed pattern logs a warning and comes back unchanged.
template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    if constexpr (sizeof...(Args) == 0) {
        return FormatArgs(pattern, {});
    } else {
        const FormatArg list[] = {format_detail::MakeArg(args)...};
        return FormatArgs(pattern, list);
    }
}

/// A number in its shortest form: up to 7 significant digits, no trailing zeros or dot,
/// scientific ("1E+07", "1E-05") for very large or small magnitudes; "NaN", "Infinity".
std::string ShortFloat(double value);

} // namespace eng
