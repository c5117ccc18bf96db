/*
 * Checks the text that eng::Format and eng::ShortFloat produce, mostly through tables of input and
 * expected output. Well-formed patterns are compared with their exact result, covering positions,
 * argument kinds, hex, decimal, fixed, grouped and custom specifiers. Floating-point values are
 * also checked on their own, where rounding and the switch to exponent form matter. Malformed
 * patterns must come back untouched and leave a warning, which a log capture around the call picks
 * up.
 */
#include "engine/core/Format.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace formattest {

// Has no ToString, so Format falls back to the underlying number. The value 3 differs from the
// enumerator's position 0, which tells the two apart.
enum class Plain { Third = 3 };
enum class Named { Apple };
// Found through the enum's own namespace by argument-dependent lookup, which makes Format print a
// name instead of 0.
const char* ToString(Named) { return "Apple"; }

// The first field is just a label for failure messages; the pattern under test is the one passed
// to Format in the same row.
struct Case {
    const char* pattern;
    // Computed while the table is being built, so the Format calls have finished before the first
    // comparison.
    std::string got;
    std::string want;
};

TEST(Format, PatternsTable) {
    // A typed pointer is needed: a bare nullptr has its own type and would not test null text.
    const char* noText = nullptr;
    // Rounding works on the shortest decimal digits, not the stored binary value: 0.175f is stored
    // slightly below 0.175, yet F2 gives 0.18. Rounding comes before grouping, so 999.5 with N0
    // becomes 1,000, and a result of zero loses its sign, so -0.04f with F1 is 0.0. In D3 the
    // minus is not counted in the width: -5 gives -005. Negative hex uses the width of the
    // argument's type: FFFFFFFF for int, FF for int8.
    const std::vector<Case> cases = {
        // Positions, repeats, unused arguments and escapes.
        {"{0} {1}", eng::Format("{0} {1}", 1, "a"), "1 a"},
        {"{1}-{0}-{1}", eng::Format("{1}-{0}-{1}", 1, 2), "2-1-2"},
        {"{0} unused", eng::Format("{0}", "x", 5, 2.5f), "x"},
        {"no items", eng::Format("plain text", 1), "plain text"},
        {"no arguments", eng::Format("50% {{off}}"), "50% {off}"},
        {"{{{0}}}", eng::Format("{{{0}}}", 7), "{7}"},
        // Argument kinds.
        {"float", eng::Format("{0}", 0.175f), "0.175"},
        {"double", eng::Format("{0}", 2.0), "2"},
        {"bool", eng::Format("{0}/{1}", true, false), "True/False"},
        {"char", eng::Format("[{0}]", 'x'), "[x]"},
        {"string", eng::Format("{0}!", std::string("hi")), "hi!"},
        {"null text", eng::Format("<{0}>", noText), "<>"},
        {"unsigned", eng::Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {"enum value", eng::Format("{0}", Plain::Third), "3"},
        {"enum name", eng::Format("{0}", Named::Apple), "Apple"},
        {"text ignores specifier", eng::Format("{0:X2}", "ab"), "ab"},
        // Hex.
        {"{0:X2}", eng::Format("{0:X2}", 10), "0A"},
        {"{0:x4}", eng::Format("{0:x4}", 255), "00ff"},
        {"{0:X}", eng::Format("{0:X}", 255), "FF"},
        {"{0:X2} wider", eng::Format("{0:X2}", 0x1234), "1234"},
        {"{0:X2} negative int", eng::Format("{0:X2}", -1), "FFFFFFFF"},
        {"{0:X2} negative int8", eng::Format("{0:X2}", std::int8_t{-1}), "FF"},
        {"{0:X2} uint8", eng::Format("{0:X2}", std::uint8_t{200}), "C8"},
        // Zero-padded decimal.
        {"{0:D2}", eng::Format("{0:D2}", 5), "05"},
        {"{0:D2} wider", eng::Format("{0:D2}", 123), "123"},
        {"{0:D3} negative", eng::Format("{0:D3}", -5), "-005"},
        {"{0:D}", eng::Format("{0:D}", 42), "42"},
        // Fixed decimals: a float counts its 7 digits, halves round away from zero.
        {"{0:F1}", eng::Format("{0:F1}", 2.25f), "2.3"},
        {"{0:F2} float digits", eng::Format("{0:F2}", 0.175f), "0.18"},
        {"{0:F0}", eng::Format("{0:F0}", 2.5), "3"},
        {"{0:F1} integer", eng::Format("{0:F1}", 3), "3.0"},
        {"{0:F} default", eng::Format("{0:F}", 1.5f), "1.50"},
        {"{0:F1} negative", eng::Format("{0:F1}", -1.25f), "-1.3"},
        {"{0:F1} rounds to zero", eng::Format("{0:F1}", -0.04f), "0.0"},
        {"{0:F1} carry", eng::Format("{0:F1}", 9.96f), "10.0"},
        {"{0:F3} small", eng::Format("{0:F3}", 0.0005f), "0.001"},
        {"{0:N0}", eng::Format("{0:N0}", 1234567), "1,234,567"},
        {"{0:N2}", eng::Format("{0:N2}", 1234.5f), "1,234.50"},
        {"{0:N0} carry", eng::Format("{0:N0}", 999.5), "1,000"},
        {"{0:N0} negative", eng::Format("{0:N0}", -1234), "-1,234"},
        {"{0:N1} small", eng::Format("{0:N1}", 12.0f), "12.0"},
        // Custom patterns.
        {"{0:0.0}", eng::Format("{0:0.0}", 4.75f), "4.8"},
        {"{0:0.00}", eng::Format("{0:0.00}", 3), "3.00"},
        {"{0:0.00} float", eng::Format("{0:0.00}", 0.1965f), "0.20"},
        {"{0:00}", eng::Format("{0:00}", 7), "07"},
        {"{0:#,0}", eng::Format("{0:#,0}", 12345), "12,345"},
        {"{0:0.##}", eng::Format("{0:0.##}", 2.5f), "2.5"},
        {"{0:0.##} whole", eng::Format("{0:0.##}", 2.0f), "2"},
        // General and padding.
        {"{0:G}", eng::Format("{0:G}", 0.39f), "0.39"},
        {"{0:G3}", eng::Format("{0:G3}", 1234.5), "1.23E+03"},
        {"{0,5}", eng::Format("{0,5}", 42), "   42"},
        {"{0,-5}|", eng::Format("{0,-5}|", 42), "42   |"},
        {"{0,6:F1}", eng::Format("{0,6:F1}", 3.14159f), "   3.1"},
        {"{0,2} too wide", eng::Format("{0,2}", "long"), "long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(Format, ShortestFloatsTable) {
    struct FloatCase {
        // Float literals widen to double exactly, so ShortFloat receives the float's binary error
        // and has to hide it.
        double value;
        const char* want;
    };
    const std::vector<FloatCase> cases = {
        {0.175f, "0.175"},
        {4.75f, "4.75"},
        {0.1965f, "0.1965"},
        {0.39f, "0.39"},
        {3.0f, "3"},
        {1234567.0f, "1234567"},
        {-0.5f, "-0.5"},
        {1e7f, "1E+07"},
        {12345678.0f, "1.234568E+07"},
        {1e-5f, "1E-05"},
        {0.0001f, "0.0001"},
        {0.1f + 0.2f, "0.3"},
        {1.0 / 3.0, "0.3333333"},
        {0.1 + 0.2, "0.3"},
        {100.0, "100"},
        {-0.0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(eng::ShortFloat(c.value), c.want);
    }
    // A float argument with no specifier prints the same shortest form.
    EXPECT_EQ(eng::Format("{0}|{1}", 0.1965f, 1e7f), "0.1965|1E+07");
}

TEST(Format, MalformedPatternsComeBackUnchangedWithAWarning) {
    // The call below passes one argument, so {1} and {7} are out of range. "{0} {7}" also shows
    // that a valid item is not filled in when another one is bad. In "{{0}" and "{{0}}}" the
    // doubled braces are escapes, which leaves a single closing brace without a partner.
    const std::vector<const char*> patterns = {
        "{0",      "0}",      "a { b", "{{0}",    "{}",       "{x}",      "{-1}",   "{1}",
        "{0} {7}", "{0,abc}", "{0:Q}", "{0:F1x}", "{0:0.0x}", "{0:X2.5}", "{{0}}}", "{0{1}}",
    };
    for (const char* pattern : patterns) {
        SCOPED_TRACE(pattern);
        // A new capture for each pattern, so a warning from an earlier one cannot satisfy this
        // check.
        eng::LogCapture log;
        EXPECT_EQ(eng::Format(pattern, 1), pattern);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Format"));
    }
    // Format specifiers that do not fit the argument's kind are malformed too.
    for (const char* pattern : {"{0:X2}", "{0:D2}"}) {
        // Both specifiers work on integers, as the first table shows; it is the 1.5f argument that
        // makes them malformed.
        SCOPED_TRACE(pattern);
        eng::LogCapture log;
        EXPECT_EQ(eng::Format(pattern, 1.5f), pattern);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "does not apply"));
    }
}

} // namespace formattest
