// A SAX reader for stored stats records. The stats and tables are collected in file order as plain
// lists while parsing: filing them in an ordered JSON object would search its keys once per member.
#include "persistence/StatsRecordReader.h"
#include "persistence/Base64.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

namespace Corvane::Persistence {

namespace {

// Counts open containers with the root included, so 64 may be open at once and the 65th makes Open
// fail.
constexpr size_t MAX_DEPTH = 64;
constexpr size_t MAX_QUOTED = 40;

using Entry = std::pair<std::string, Json>;

// Each parser event ends in Put, which files a finished value in the innermost open container. A
// container waits on mStack until its end event, when Close takes it off and puts it in its parent
// like any other value.
class RecordSax : public nlohmann::json_sax<Json> {
public:
    /// Members of the root object, except the members of the "Values" and "HighScoreTables" objects,
    /// which go to their own lists (the root then lists an empty object under that name).
    std::vector<Entry> top, values, tables;
    bool rootIsObject = false;
    std::string error;

    bool null() override { return Put(Json()); }
    bool boolean(bool v) override { return Put(Json(v)); }
    bool number_integer(number_integer_t v) override { return Put(Json(v)); }
    bool number_unsigned(number_unsigned_t v) override { return Put(Json(v)); }
    bool number_float(number_float_t v, const string_t&) override { return Put(Json(v)); }
    bool string(string_t& v) override { return Put(Json(std::move(v))); }
    bool binary(binary_t& v) override { return Put(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool key(string_t& k) override {
        mKey = std::move(k);
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    // Returning false stops the parse and makes sax_parse return false. Open does the same for
    // excess depth, so FromJsonText finds the reason in `error` either way.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        error = e.what();
        return false;
    }

private:
    struct Frame {
        Json value;
        std::string key;
        std::vector<Entry>* sink = nullptr;
    };

    bool Open(Json container) {
        if (mStack.size() >= MAX_DEPTH) {
            error = "the JSON is nested too deeply";
            return false;
        }
        // The container's own key moves into its frame because the keys of its members will
        // overwrite mKey; Close brings it back.
        Frame frame{std::move(container), std::move(mKey), nullptr};
        // A stack of one means that only the root is open, so a "Values" object deeper down is
        // treated as ordinary data. An array or number under that name gets no sink either and
        // reaches `top` as it is, where it can be reported.
        if (mStack.size() == 1 && mStack.back().value.is_object() && frame.value.is_object())
            frame.sink = frame.key == "Values" ? &values : frame.key == "HighScoreTables" ? &tables : nullptr;
        mStack.push_back(std::move(frame));
        return true;
    }
    bool Close() {
        Frame frame = std::move(mStack.back());
        mStack.pop_back();
        mKey = std::move(frame.key);
        // A frame with a sink has already handed its members over, so an empty object stands in
        // for it. For {"Values":{"a":1}}, `values` receives ("a", 1) first, then `top` receives
        // ("Values", {}).
        return Put(frame.sink ? Json::object() : std::move(frame.value));
    }
    bool Put(Json v) {
        // With no container open, the value is the root itself, either a bare scalar or the
        // container just closed. Only its kind is kept, since the members of a root object are
        // already in the lists.
        if (mStack.empty()) {
            rootIsObject = v.is_object();
            return true;
        }
        // The order of these tests matters: a frame with a sink also holds an object, and a root
        // array also has a stack size of one.
        Frame& parent = mStack.back();
        if (parent.sink)
            parent.sink->emplace_back(std::move(mKey), std::move(v));
        else if (parent.value.is_array())
            parent.value.push_back(std::move(v));
        else if (mStack.size() == 1)
            top.emplace_back(std::move(mKey), std::move(v));
        else
            AppendMember(parent.value, std::move(mKey), std::move(v));
        return true;
    }

    std::vector<Frame> mStack;
    std::string mKey;
};

std::optional<int32_t> WholeNumber(const Json& v, int64_t min) {
    constexpr int64_t max = std::numeric_limits<int32_t>::max();
    // The library's is_number_integer is also true for unsigned values, so these must be tested
    // first. Read as signed, 18446744073709551615 would become -1 and pass as a score.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        // The upper bound is checked before the cast to a signed type, so the cast cannot wrap.
        if (u > static_cast<uint64_t>(max) || static_cast<int64_t>(u) < min) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < min || i > max) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Accepts 3.0 or 1e3 but not 2.5. The range is checked before the conversion, because
        // converting a double that does not fit an int32_t is undefined behaviour.
        if (!std::isfinite(d) || d != std::floor(d) || d < static_cast<double>(min) ||
            d > static_cast<double>(max))
            return std::nullopt;
        return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

std::string Quote(const Json& v) {
    // The replace handler keeps dump from throwing when a string holds invalid UTF-8.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MAX_QUOTED) text = text.substr(0, MAX_QUOTED) + "...";
    return text;
}

} // namespace

StatsRecord StatsRecordReader::FromStoredText(std::string_view text, std::string_view fallbackId) {
    const auto bytes = Base64::Decode(text);
    if (!bytes) {
        StatsRecord out;
        out.failure = "the stored text is not Base64";
        return out;
    }
    return FromJsonText(ToValidUtf8(*bytes), fallbackId);
}

StatsRecord StatsRecordReader::FromJsonText(std::string_view text, std::string_view fallbackId) {
    StatsRecord out;
    RecordSax sax;
    if (!Json::sax_parse(text, &sax)) {
        out.failure = "the stored text is not JSON (" + sax.error + ")";
        return out;
    }
    // Texts such as 5 or [1] are valid JSON and get past the parse, but have no members to read.
    if (!sax.rootIsObject) {
        out.failure = "the stored record is not a JSON object";
        return out;
    }
    // The fallback id goes in first; a textual "Id" member overwrites model->Id below. If "Id"
    // occurs twice, the last textual one wins.
    auto model = std::make_unique<StatsData::StatsModel>(std::string(fallbackId));
    auto skip = [&out](const std::string& member, const std::string& why) {
        out.skipped.push_back(member + ": " + why);
    };
    for (const auto& [key, value] : sax.top) {
        // A null root member counts as absent and is not reported, whereas a null stat or table in
        // the loops below is reported as skipped. Unknown root members are passed over silently.
        if (value.is_null()) continue;
        if (key == "Id") {
            if (value.is_string())
                model->Id = value.get<std::string>();
            else
                skip(key, "not a text but " + Quote(value));
        } else if (key == "Timestamp") {
            auto stamp = value.is_string() ? UtcTimestamp::Parse(value.get<std::string>()) : std::nullopt;
            if (stamp)
                model->Timestamp = *stamp;
            else
                skip(key, "not a date-time but " + Quote(value));
        } else if ((key == "Values" || key == "HighScoreTables") && !value.is_object()) {
            // An object under either name needs nothing here, as its members are in sax.values or
            // sax.tables.
            skip(key, "not an object but " + Quote(value));
        }
    }
    for (const auto& [stat, value] : sax.values) {
        if (auto n = WholeNumber(value, 0))
            model->Values.Set(stat, *n);
        else
            skip("Values/" + stat, "not a whole number from 0 to 2147483647 but " + Quote(value));
    }
    for (const auto& [tableId, value] : sax.tables) {
        std::vector<int32_t> table;
        // One unusable score ends the loop and drops the whole table, not just that score. An
        // empty array is usable and is stored as an empty table.
        bool usable = value.is_array();
        for (size_t i = 0; usable && i < value.size(); ++i) {
            const auto score = WholeNumber(value[i], std::numeric_limits<int32_t>::min());
            if (score) table.push_back(*score);
            usable = score.has_value();
        }
        if (!usable) {
            skip("HighScoreTables/" + tableId, "not a list of whole 32-bit scores but " + Quote(value));
            continue;
        }
        // Sorting has to precede the cut: 10, 30, 20 becomes 30, 20, 10, so that resize drops the
        // lowest scores.
        std::stable_sort(table.begin(), table.end(), std::greater<>());
        // Without this test, resize would pad a shorter table with zero scores.
        if (table.size() > static_cast<size_t>(StatsData::StatsModel::HighScoreTableLength))
            table.resize(StatsData::StatsModel::HighScoreTableLength);
        model->HighScoreTables.Set(tableId, std::move(table));
    }
    // The model is handed over only here, so each early return above leaves it null.
    out.model = std::move(model);
    return out;
}

} // namespace Corvane::Persistence
