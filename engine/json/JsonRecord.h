#pragma once
// Plain records to and from JSON text over nlohmann::ordered_json.
//
// A record is a plain struct whose fields are listed once, in declaration order, right after it
// (at namespace scope, in the struct's own namespace):
//
//     struct CardSaveData { int m_id = 0; float m_scale = 1.0f; std::vector<int> m_list; };
//     ENG_JSON_RECORD(CardSaveData, m_id, m_scale, m_list)
//
// Writing: keys are the field names, in the order listed, with no white space:
// {"m_id":3,"m_scale":1.5,"m_list":[1,2]}. A float is written as the shortest text that reads back
// as the same float (0.1f gives 0.1). JSON has no NaN or infinity, so a non-finite float or double
// is written as 0 with a warning line.
//
// Reading is forgiving, because saved text outlives the code that wrote it: unknown keys are
// ignored, missing keys keep the field's current value, and a value of the wrong JSON type keeps
// the field's value too (with a warning line). Text that does not parse, or is not a JSON object,
// reads as absent. Nothing here throws.
//
// Field types: bool, integer types, float, double, std::string, enums (as their integer value),
// std::vector of any of these, nested records and std::vector of records.

#include "engine/core/Log.h"
#include "engine/json/JsonRecordDecl.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

namespace json_detail {

using Json = nlohmann::ordered_json;

/// The double whose shortest text is the float's shortest text, so that nlohmann (which prints
/// doubles in their shortest form) prints the float's shortest form. Finite input only.
double FloatAsShortestDouble(float value);
/// Logs that a non-finite number in `field` was written as 0.
void WarnNonFinite(std::string_view field);
/// Logs that `field` held a value of the wrong JSON type and kept its value.
void WarnWrongType(std::string_view field, const Json& value);

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Records are recognised by the two functions ENG_JSON_RECORD defines beside them (found by ADL).
template <class T>
concept Record = requires(Json& out, const Json& in, const T& constRecord, T& record) {
    EngJsonWrite(out, constRecord);
    EngJsonRead(in, record);
};

template <class T>
inline constexpr bool kUnsupported = false;

// True when the integer held by `value` fits in T; then stores it.
template <class T>
bool ReadInteger(const Json& value, T& out) {
    if (value.is_number_unsigned()) {
        const std::uint64_t v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return false;
        out = static_cast<T>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const std::int64_t v = value.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min())) return false;
        if (v > static_cast<std::int64_t>(std::numeric_limits<T>::max())) return false;
    } else {
        if (v < 0) return false;
        if (static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
            return false;
    }
    out = static_cast<T>(v);
    return true;
}

template <class T>
Json WriteValue(const T& value, [[maybe_unused]] std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_signed_v<T>)
            return Json(static_cast<std::int64_t>(value));
        else
            return Json(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) {
            WarnNonFinite(field);
            return Json(0);
        }
        return Json(FloatAsShortestDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(value)) {
            WarnNonFinite(field);
            return Json(0);
        }
        return Json(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(WriteValue<typename T::value_type>(element, field));
        return array;
    } else if constexpr (Record<T>) {
        Json object;
        EngJsonWrite(object, value);
        return object;
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be written to JSON");
        return Json();
    }
}

// Reads `value` into `out`; false (and `out` untouched) when the JSON type does not fit. Nested
// records read field by field, so their own mismatches keep their own fields.
template <class T>
bool ReadValue(const Json& value, T& out, [[maybe_unused]] std::string_view field) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return false;
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(value, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::is_same_v<T, float>) {
        if (!value.is_number()) return false;
        const double v = value.get<double>();
        // Beyond this the double would round to infinity; casting it is undefined behaviour.
        if (std::fabs(v) >= 0x1.ffffffp127) return false;
        out = static_cast<float>(v);
        return true;
    } else if constexpr (std::is_same_v<T, double>) {
        if (!value.is_number()) return false;
        const double v = value.get<double>();
        if (!std::isfinite(v)) return false;
        out = v;
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return false;
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) return false;
        // All or nothing: one bad element keeps the whole list as it was.
        T list;
        list.reserve(value.size());
        for (const Json& item : value) {
            typename T::value_type element{};
            if (!ReadValue(item, element, field)) return false;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (Record<T>) {
        if (!value.is_object()) return false;
        EngJsonRead(value, out);
        return true;
    } else {
        static_assert(kUnsupported<T>, "this field type cannot be read from JSON");
        return false;
    }
}

template <class T>
void WriteField(Json& object, const char* name, const T& value) {
    object.emplace(name, WriteValue(value, name));
}

template <class T>
void ReadField(const Json& object, const char* name, T& value) {
    const auto it = object.find(name);
    if (it == object.end()) return;
    if (!ReadValue(*it, value, name)) WarnWrongType(name, *it);
}

} // namespace json_detail

/// True for types declared with ENG_JSON_RECORD.
template <class T>
concept JsonRecord = json_detail::Record<T>;

/// The record as a JSON object value.
template <JsonRecord T>
nlohmann::ordered_json ToJsonValue(const T& record) {
    nlohmann::ordered_json object;
    EngJsonWrite(object, record);
    return object;
}

/// Reads a JSON object value into `into` (missing or mistyped fields keep their values); false
/// when the value is not an object.
template <JsonRecord T>
bool FromJsonValue(const nlohmann::ordered_json& value, T& into) {
    if (!value.is_object()) return false;
    try {
        EngJsonRead(value, into);
    } catch (const std::exception& e) {
        Log::Error(std::string("JSON: could not read a record: ") + e.what());
        return false;
    }
    return true;
}

namespace json_detail {
/// Compact text of a JSON value; invalid UTF-8 in strings is replaced (with a warning), not thrown.
std::string Dump(const Json& value);
/// Parses text into a JSON object; nullopt (with a warning) when it does not parse or is no object.
std::optional<Json> ParseObject(std::string_view text);
} // namespace json_detail

/// The record as compact JSON text, keys in declaration order.
template <JsonRecord T>
std::string ToJson(const T& record) {
    try {
        return json_detail::Dump(ToJsonValue(record));
    } catch (const std::exception& e) {
        Log::Error(std::string("JSON: could not write a record: ") + e.what());
        return "{}";
    }
}

/// Reads JSON text into `into`; fields missing from the text keep the values already in `into`.
/// False (and `into` untouched) when the text does not parse or is not an object.
template <JsonRecord T>
bool FromJson(std::string_view text, T& into) {
    try {
        std::optional<nlohmann::ordered_json> object = json_detail::ParseObject(text);
        if (!object) return false;
        EngJsonRead(*object, into);
        return true;
    } catch (const std::exception& e) {
        Log::Error(std::string("JSON: could not read a record: ") + e.what());
        return false;
    }
}

/// Reads JSON text into a default record; nullopt when the text does not parse or is not an object.
template <JsonRecord T>
std::optional<T> FromJson(std::string_view text) {
    T record{};
    if (!FromJson(text, record)) return std::nullopt;
    return record;
}

} // namespace eng

// Applies macro(field) to each argument (up to 256), without separators.
#define ENG_JSON_PARENS ()
#define ENG_JSON_EXPAND(...) \
    ENG_JSON_EXPAND4(ENG_JSON_EXPAND4(ENG_JSON_EXPAND4(ENG_JSON_EXPAND4(__VA_ARGS__))))
#define ENG_JSON_EXPAND4(...) \
    ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(ENG_JSON_EXPAND3(__VA_ARGS__))))
#define ENG_JSON_EXPAND3(...) \
    ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(ENG_JSON_EXPAND2(__VA_ARGS__))))
#define ENG_JSON_EXPAND2(...) \
    ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(ENG_JSON_EXPAND1(__VA_ARGS__))))
#define ENG_JSON_EXPAND1(...) __VA_ARGS__
#define ENG_JSON_FOR_EACH(macro, ...) \
    __VA_OPT__(ENG_JSON_EXPAND(ENG_JSON_FOR_EACH_HELPER(macro, __VA_ARGS__)))
#define ENG_JSON_FOR_EACH_HELPER(macro, field, ...) \
    macro(field) __VA_OPT__(ENG_JSON_FOR_EACH_AGAIN ENG_JSON_PARENS(macro, __VA_ARGS__))
#define ENG_JSON_FOR_EACH_AGAIN() ENG_JSON_FOR_EACH_HELPER

#define ENG_JSON_WRITE_FIELD(field) ::eng::json_detail::WriteField(engJson, #field, engRecord.field);
#define ENG_JSON_READ_FIELD(field) ::eng::json_detail::ReadField(engJson, #field, engRecord.field);

// The two functions of a record, with a prefix for their definitions.
#define ENG_JSON_RECORD_FUNCTIONS(prefix, Type, ...)                                                      \
    prefix void EngJsonWrite(::nlohmann::ordered_json& engJson, [[maybe_unused]] const Type& engRecord) { \
        engJson = ::nlohmann::ordered_json::object();                                                     \
        ENG_JSON_FOR_EACH(ENG_JSON_WRITE_FIELD, __VA_ARGS__)                                              \
    }                                                                                                     \
    prefix void EngJsonRead([[maybe_unused]] const ::nlohmann::ordered_json& engJson,                     \
                            [[maybe_unused]] Type& engRecord) {                                           \
        ENG_JSON_FOR_EACH(ENG_JSON_READ_FIELD, __VA_ARGS__)                                               \
    }

/// Declares a plain struct's fields for JSON, in declaration order. Use at namespace scope in the
/// struct's namespace, after the struct.
#define ENG_JSON_RECORD(Type, ...) ENG_JSON_RECORD_FUNCTIONS([[maybe_unused]] inline, Type, __VA_ARGS__)

/// The same for a record declared with ENG_JSON_RECORD_DECLARE (JsonRecordDecl.h): lists its
/// fields once, in one source file.
#define ENG_JSON_RECORD_DEFINE(Type, ...) ENG_JSON_RECORD_FUNCTIONS(, Type, __VA_ARGS__)
