#pragma once
// Records to and from JSON text, members in declaration order.
//
//   struct Wallet { int goldCount = 0; int goldBarCount = 0; };
//   STRATA_JSON_RECORD(Wallet, goldCount, goldBarCount)
//   ToJson(Wallet{5, 0})            -> {"goldCount":5,"goldBarCount":0}
//   FromJson<Wallet>("{\"goldCount\":7}") -> Wallet{7, 0}
//
// Reading never throws: text that is empty, does not parse or is not an object gives nullopt; a
// member that is missing or of the wrong type keeps the record's default; unknown members are ignored.
// The macro goes in the record's namespace (found by argument-dependent lookup).

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace strata_json {

using Json = nlohmann::ordered_json;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// A type made serialisable by STRATA_JSON_RECORD.
template <class T>
concept Record = requires(Json& out, const Json& in, T& record, const T& constRecord) {
    StrataJsonReadRecord(in, record);
    StrataJsonWriteRecord(out, constRecord);
};

// The shortest decimal that reads back as the same float, so 0.1f prints as 0.1.
inline double ShortestDouble(float value)
{
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text - 1, value);
    *result.ptr = '\0';
    return std::strtod(text, nullptr);
}

template <class T>
Json Write(const T& value)
{
    if constexpr (std::is_same_v<T, float>) {
        return Json(ShortestDouble(value));
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        StrataJsonWriteRecord(object, value);
        return object;
    } else {
        return Json(value);
    }
}

// Reads `json` into `out` when it has the right type; leaves `out` alone and returns false otherwise.
template <class T>
bool Read(const Json& json, T& out)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (json.is_number_integer()) {
            const auto v = json.get<std::int64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        return false;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        out = json.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        out = json.get<std::string>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        T elements;
        elements.reserve(json.size());
        for (const Json& item : json) {
            typename T::value_type element{};
            if (!Read(item, element)) return false;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (Record<T>) {
        if (!json.is_object()) return false;
        StrataJsonReadRecord(json, out);
        return true;
    } else {
        try {
            out = json.get<T>();
            return true;
        } catch (const Json::exception&) {
            return false;
        }
    }
}

template <class T>
void ReadMember(const Json& object, const char* name, T& member)
{
    const auto it = object.find(name);
    if (it != object.end()) Read(*it, member);
}

}  // namespace strata_json

#define STRATA_JSON_DETAIL_WRITE(member) strataJson[#member] = ::strata_json::Write(strataRecord.member);
#define STRATA_JSON_DETAIL_READ(member) ::strata_json::ReadMember(strataJson, #member, strataRecord.member);

#define STRATA_JSON_RECORD(Type, ...)                                                                     \
    inline void StrataJsonWriteRecord(::strata_json::Json& strataJson, const Type& strataRecord)          \
    {                                                                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STRATA_JSON_DETAIL_WRITE, __VA_ARGS__))                  \
    }                                                                                                     \
    inline void StrataJsonReadRecord(const ::strata_json::Json& strataJson, Type& strataRecord)           \
    {                                                                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(STRATA_JSON_DETAIL_READ, __VA_ARGS__))                   \
    }                                                                                                     \
    inline void to_json(::strata_json::Json& strataJson, const Type& strataRecord)                        \
    {                                                                                                     \
        strataJson = ::strata_json::Write(strataRecord);                                                  \
    }                                                                                                     \
    inline void from_json(const ::strata_json::Json& strataJson, Type& strataRecord)                      \
    {                                                                                                     \
        ::strata_json::Read(strataJson, strataRecord);                                                    \
    }

// Compact text, no spaces. Invalid UTF-8 in strings is replaced rather than thrown.
template <class T>
std::string ToJson(const T& value)
{
    return strata_json::Write(value).dump(-1, ' ', false, strata_json::Json::error_handler_t::replace);
}

// Any JSON value; nullopt for empty or unparsable text.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text);

// A whole data file; nullopt with `error` (when given) set to "cannot open <path>: <reason>" or
// "<path>: parse error at byte N: <what is wrong>".
std::optional<nlohmann::ordered_json> LoadJsonFile(const std::filesystem::path& path, std::string* error = nullptr);

template <class T>
std::optional<T> FromJson(std::string_view text)
{
    const std::optional<nlohmann::ordered_json> json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    T record{};
    if (!strata_json::Read(*json, record)) return std::nullopt;
    return record;
}
