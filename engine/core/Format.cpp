#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace eng {
namespace {

// Precision limits keep a typo like "{0:F999999}" from allocating huge strings.
constexpr int kMaxDigits = 40;
constexpr int kMaxAlignment = 1000;

// Significant digits a value carries before fixed-point rounding, as C# uses them: a float is
// read to 7 digits, a double to 15, so 0.175f rounds to "0.18" with "F2" as authored.
constexpr int kFloatDigits = 7;
constexpr int kDoubleDigits = 15;

// A number as decimal digits: the value is 0.digits * 10^point, i.e. `point` digits stand
// before the decimal point (it may be <= 0 or beyond the digits).
struct Decimal {
    bool negative = false;
    std::string digits = "0";
    int point = 1;
};

Decimal FromInteger(bool negative, std::uint64_t magnitude) {
    Decimal d;
    d.negative = negative;
    d.digits = fmt::format("{}", magnitude);
    d.point = static_cast<int>(d.digits.size());
    return d;
}

Decimal FromReal(double value, int significant) {
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) return Decimal{};
    // "d.dddddde+XX": the mantissa digits and the exponent of the first one.
    const std::string text = fmt::format("{:.{}e}", magnitude, significant - 1);
    const std::size_t e = text.find('e');
    d.digits.clear();
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.') d.digits += text[i];
    d.point = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// Keeps `decimals` digits after the point, rounding the next digit half away from zero.
void RoundTo(Decimal& d, int decimals) {
    const int keep = d.point + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return;
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = static_cast<std::size_t>(keep);
        while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    if (d.digits.empty()) {
        d.digits = "0";
        d.point = 1;
    }
}

char DigitAt(const Decimal& d, int index) {
    if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
    return d.digits[static_cast<std::size_t>(index)];
}

struct FixedLayout {
    int minIntegerDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouping = false;
};

std::string Group(const std::string& integer) {
    std::string out;
    const std::size_t n = integer.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

std::string FormatFixed(Decimal d, const FixedLayout& layout) {
    RoundTo(d, layout.maxDecimals);
    std::string integer;
    for (int i = 0; i < d.point; ++i) integer += DigitAt(d, i);
    const std::size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? std::string() : integer.substr(firstNonZero);
    if (static_cast<int>(integer.size()) < layout.minIntegerDigits)
        integer.insert(0, static_cast<std::size_t>(layout.minIntegerDigits) - integer.size(), '0');
    if (layout.grouping) integer = Group(integer);

    std::string fraction;
    for (int i = 0; i < layout.maxDecimals; ++i) fraction += DigitAt(d, d.point + i);
    while (static_cast<int>(fraction.size()) > layout.minDecimals && fraction.back() == '0')
        fraction.pop_back();

    const bool anyDigit = d.digits.find_first_not_of('0') != std::string::npos;
    std::string out = d.negative && anyDigit ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += '.' + fraction;
    return out;
}

bool IsInteger(const FormatArg& arg) {
    return arg.m_kind == FormatArg::Kind::Signed || arg.m_kind == FormatArg::Kind::Unsigned;
}

Decimal ToDecimal(const FormatArg& arg) {
    switch (arg.m_kind) {
    case FormatArg::Kind::Signed:
        return FromInteger(arg.m_signed < 0, arg.m_signed < 0 ? 0u - static_cast<std::uint64_t>(arg.m_signed)
                                                              : static_cast<std::uint64_t>(arg.m_signed));
    case FormatArg::Kind::Unsigned: return FromInteger(false, arg.m_unsigned);
    case FormatArg::Kind::Float: return FromReal(arg.m_real, kFloatDigits);
    default: return FromReal(arg.m_real, kDoubleDigits);
    }
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string General(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (value == 0.0) return "0"; // negative zero too
    return fmt::format("{:.{}G}", value, precision);
}

std::string DefaultText(const FormatArg& arg) {
    switch (arg.m_kind) {
    case FormatArg::Kind::Signed: return fmt::format("{}", arg.m_signed);
    case FormatArg::Kind::Unsigned: return fmt::format("{}", arg.m_unsigned);
    case FormatArg::Kind::Float:
    case FormatArg::Kind::Double: return ShortFloat(arg.m_real);
    default: return arg.m_text;
    }
}

// Custom numeric patterns made of '0', '#', ',' and one '.': "0.0", "00", "#,0.##".
std::optional<FixedLayout> ParseCustom(std::string_view specifier) {
    FixedLayout layout;
    layout.minIntegerDigits = 0;
    const std::size_t dot = specifier.find('.');
    const std::string_view integer = specifier.substr(0, dot);
    const std::string_view fraction =
        dot == std::string_view::npos ? std::string_view() : specifier.substr(dot + 1);
    if (integer.empty() && fraction.empty()) return std::nullopt;
    bool placeholder = false;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        const char c = integer[i];
        if (c == '0') {
            ++layout.minIntegerDigits;
            placeholder = true;
        } else if (c == '#') {
            placeholder = true;
        } else if (c == ',') {
            // Only a separator between digit placeholders groups; a trailing one would scale.
            if (!placeholder || i + 1 == integer.size()) return std::nullopt;
            layout.grouping = true;
        } else {
            return std::nullopt;
        }
    }
    for (char c : fraction) {
        if (c == '0') {
            if (layout.maxDecimals != layout.minDecimals) return std::nullopt; // "0.#0" is not ours
            ++layout.minDecimals;
            ++layout.maxDecimals;
        } else if (c == '#') {
            ++layout.maxDecimals;
        } else {
            return std::nullopt;
        }
    }
    if (layout.maxDecimals > kMaxDigits || layout.minIntegerDigits > kMaxDigits) return std::nullopt;
    return layout;
}

// The text of one argument under a format specifier; nullopt when the specifier does not apply.
std::optional<std::string> FormatOne(const FormatArg& arg, std::string_view specifier) {
    // Texts ignore specifiers, as in C#.
    if (specifier.empty() || arg.m_kind == FormatArg::Kind::Text) return DefaultText(arg);
    const bool real = !IsInteger(arg);
    if (real && !std::isfinite(arg.m_real)) return NonFinite(arg.m_real);

    const char letter = specifier[0];
    const bool standard = (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
    if (!standard) {
        const std::optional<FixedLayout> layout = ParseCustom(specifier);
        if (!layout) return std::nullopt;
        return FormatFixed(ToDecimal(arg), *layout);
    }

    std::optional<int> digits;
    if (specifier.size() > 1) {
        const std::string_view count = specifier.substr(1);
        if (count.size() > 2 || count.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        digits = std::stoi(std::string(count));
        if (*digits > kMaxDigits) return std::nullopt;
    }

    switch (letter) {
    case 'X':
    case 'x': {
        if (real) return std::nullopt;
        std::uint64_t bits = arg.m_unsigned;
        if (arg.m_kind == FormatArg::Kind::Signed) {
            // Negative values print as their two's complement in the argument's own width.
            bits = static_cast<std::uint64_t>(arg.m_signed);
            if (arg.m_bytes < 8) bits &= (std::uint64_t{1} << (arg.m_bytes * 8)) - 1;
        }
        const int width = digits.value_or(0);
        return letter == 'X' ? fmt::format("{:0{}X}", bits, width) : fmt::format("{:0{}x}", bits, width);
    }
    case 'D':
    case 'd': {
        if (real) return std::nullopt;
        FixedLayout layout;
        layout.minIntegerDigits = std::max(1, digits.value_or(1));
        return FormatFixed(ToDecimal(arg), layout);
    }
    case 'F':
    case 'f':
    case 'N':
    case 'n': {
        FixedLayout layout;
        layout.minDecimals = layout.maxDecimals = digits.value_or(2);
        layout.grouping = letter == 'N' || letter == 'n';
        return FormatFixed(ToDecimal(arg), layout);
    }
    case 'G':
    case 'g': {
        if (!real) return DefaultText(arg);
        // A bare "G" is the shortest form, like an empty specifier.
        std::string text = General(arg.m_real, digits.value_or(0) > 0 ? *digits : kFloatDigits);
        if (letter == 'g') std::replace(text.begin(), text.end(), 'E', 'e');
        return text;
    }
    default: return std::nullopt;
    }
}

struct Item {
    std::size_t index = 0;
    int alignment = 0;
    std::string_view specifier;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<int> ParseNumber(std::string_view s) {
    if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return std::stoi(std::string(s));
}

// "index[,alignment][:specifier]" between the braces.
std::optional<Item> ParseItem(std::string_view text) {
    Item item;
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) item.specifier = text.substr(colon + 1);
    std::string_view head = text.substr(0, colon);
    const std::size_t comma = head.find(',');
    if (comma != std::string_view::npos) {
        std::string_view align = Trim(head.substr(comma + 1));
        const bool left = !align.empty() && align.front() == '-';
        if (left) align.remove_prefix(1);
        const std::optional<int> width = ParseNumber(align);
        if (!width || *width > kMaxAlignment) return std::nullopt;
        item.alignment = left ? -*width : *width;
        head = head.substr(0, comma);
    }
    const std::optional<int> index = ParseNumber(Trim(head));
    if (!index) return std::nullopt;
    item.index = static_cast<std::size_t>(*index);
    return item;
}

void Pad(std::string& text, int alignment) {
    const std::size_t width = static_cast<std::size_t>(alignment < 0 ? -alignment : alignment);
    if (text.size() >= width) return;
    if (alignment > 0)
        text.insert(0, width - text.size(), ' ');
    else
        text.append(width - text.size(), ' ');
}

std::string Malformed(std::string_view pattern, std::string_view reason) {
    Log::Warning(fmt::format("Format: {} in pattern \"{}\"; text left unformatted", reason, pattern));
    return std::string(pattern);
}

} // namespace

std::string FormatArgs(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        const bool doubled = i + 1 < pattern.size() && pattern[i + 1] == c;
        if (c == '}') {
            if (!doubled) return Malformed(pattern, "unmatched '}'");
            out += '}';
            i += 2;
        } else if (c == '{') {
            if (doubled) {
                out += '{';
                i += 2;
                continue;
            }
            const std::size_t close = pattern.find('}', i + 1);
            if (close == std::string_view::npos) return Malformed(pattern, "unclosed '{'");
            const std::string_view body = pattern.substr(i + 1, close - i - 1);
            if (body.find('{') != std::string_view::npos)
                return Malformed(pattern, "'{' inside a format item");
            const std::optional<Item> item = ParseItem(body);
            if (!item) return Malformed(pattern, fmt::format("bad format item {{{}}}", body));
            if (item->index >= args.size())
                return Malformed(pattern,
                                 fmt::format("argument {} missing ({} given)", item->index, args.size()));
            std::optional<std::string> text = FormatOne(args[item->index], item->specifier);
            if (!text)
                return Malformed(pattern, fmt::format("format \"{}\" does not apply to argument {}",
                                                      item->specifier, item->index));
            Pad(*text, item->alignment);
            out += *text;
            i = close + 1;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

std::string ShortFloat(double value) { return General(value, kFloatDigits); }

} // namespace eng
