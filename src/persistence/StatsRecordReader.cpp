// A SAX reader for stored stats records. The stats and tables are collected in file order as plain
// lists while parsing: filing them in an ordered JSON object would search its keys once per member.
#include "persistence/StatsRecordReader.h"
#include "persistence/Base64.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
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

// A whole number of any size (as a double, exact within 32 bits); nothing for anything else.
std::optional<double> Whole(const Json& v) {
    if (v.is_number_unsigned()) return static_cast<double>(v.get<uint64_t>());
    if (v.is_number_integer()) return static_cast<double>(v.get<int64_t>());
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && d == std::floor(d)) return d;
    }
    return std::nullopt;
}

std::string Quote(const Json& v) {
    // The replace handler keeps dump from throwing when a string holds invalid UTF-8.
    std::string text = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() > MAX_QUOTED) text = text.substr(0, MAX_QUOTED) + "...";
    return text;
}

/// The members of a record whose JSON is damaged, found by the shapes they always have: "name":number
/// in "Values" and "name":[numbers] in "HighScoreTables". Each entry that does not have its shape is
/// dropped alone, and the scan picks up again at the next comma; within a table only the bad score
/// goes. Keys are read as JSON strings, so an entry is never taken from inside a damaged one.
class Salvage {
public:
    explicit Salvage(std::string_view text) : mText(text) {}

    std::vector<Entry> top, values, tables;
    std::vector<std::string> dropped;

    void Run() {
        for (const char* name : {"Id", "Timestamp"}) {
            size_t at = FindMember(name);
            if (at == NONE) continue;
            if (auto text = String(at)) top.emplace_back(name, Json(std::move(*text)));
        }
        if (size_t at = FindMember("Values"); at != NONE && Take(at, '{')) ScanValues(at);
        if (size_t at = FindMember("HighScoreTables"); at != NONE && Take(at, '{')) ScanTables(at);
    }

private:
    static constexpr size_t NONE = std::string_view::npos;

    void Space(size_t& at) const {
        while (at < mText.size() &&
               (mText[at] == ' ' || mText[at] == '\t' || mText[at] == '\n' || mText[at] == '\r'))
            ++at;
    }
    bool Take(size_t& at, char c) const {
        Space(at);
        if (at >= mText.size() || mText[at] != c) return false;
        ++at;
        return true;
    }
    bool At(size_t at, std::string_view ends) const {
        return at < mText.size() && ends.find(mText[at]) != std::string_view::npos;
    }
    /// The place after `"name":` where the name stands as a key; NONE when it does not.
    size_t FindMember(std::string_view name) const {
        const std::string quoted = "\"" + std::string(name) + "\"";
        for (size_t at = mText.find(quoted); at != NONE; at = mText.find(quoted, at + 1)) {
            size_t after = at + quoted.size();
            if (Take(after, ':')) return after;
        }
        return NONE;
    }
    /// A JSON string token at `at` (escapes allowed, control characters and damage not).
    std::optional<std::string> String(size_t& at) const {
        Space(at);
        if (!At(at, "\"")) return std::nullopt;
        size_t end = at + 1;
        while (end < mText.size() && mText[end] != '"')
            end += mText[end] == '\\' ? 2 : 1;
        if (end >= mText.size()) return std::nullopt;
        Json parsed = Json::parse(mText.substr(at, end + 1 - at), nullptr, false);
        if (!parsed.is_string()) return std::nullopt;
        at = end + 1;
        return parsed.get<std::string>();
    }
    /// A JSON number token at `at`.
    std::optional<Json> Number(size_t& at) const {
        Space(at);
        size_t end = at;
        while (At(end, "-+.eE0123456789"))
            ++end;
        if (end == at) return std::nullopt;
        Json parsed = Json::parse(mText.substr(at, end - at), nullptr, false);
        if (!parsed.is_number()) return std::nullopt;
        at = end;
        return parsed;
    }
    /// Where the next of the characters in `ends` stands; NONE when there is none.
    size_t Next(size_t at, std::string_view ends) const { return mText.find_first_of(ends, at); }
    bool IsTopMember(const std::string& key) const {
        return key == "Id" || key == "Values" || key == "Timestamp" || key == "HighScoreTables";
    }
    void Drop(std::string_view section, size_t at) {
        dropped.push_back(fmt::format("{}: a damaged entry at byte {}", section, at));
    }

    /// Walks the entries of an object from `at` to its "}" (or the text's end, or a member of the record
    /// itself, where the object's end was lost). `read` takes one entry on from its key (empty when the
    /// key is damaged) and says whether the walk goes on.
    template <typename Read> void ScanEntries(size_t at, Read read) {
        for (;;) {
            Space(at);
            if (at >= mText.size() || mText[at] == '}') return;
            if (mText[at] == ',') {
                ++at;
                continue;
            }
            const size_t entry = at;
            std::optional<std::string> key = String(at);
            if (key && IsTopMember(*key)) return;
            if (!read(entry, key, at)) return;
        }
    }

    void ScanValues(size_t at) {
        ScanEntries(at, [this](size_t entry, std::optional<std::string>& key, size_t& at) {
            std::optional<Json> number;
            if (key && Take(at, ':')) number = Number(at);
            Space(at);
            if (number && (at >= mText.size() || At(at, ",}"))) {
                values.emplace_back(std::move(*key), std::move(*number));
                return true;
            }
            Drop("Values", entry);
            return (at = Next(entry + 1, ",}")) != NONE;
        });
    }

    void ScanTables(size_t at) {
        ScanEntries(at, [this](size_t entry, std::optional<std::string>& key, size_t& at) {
            if (!key || !Take(at, ':') || !Take(at, '[')) {
                Drop("HighScoreTables", entry);
                if ((at = Next(entry + 1, "]")) == NONE) return false;
                ++at;
                return true;
            }
            Json scores = Json::array();
            at = ScanScores(at, *key, scores);
            tables.emplace_back(std::move(*key), std::move(scores));
            return true;
        });
    }

    /// The scores of one table up to its "]"; returns the place after it.
    size_t ScanScores(size_t at, const std::string& table, Json& scores) {
        for (;;) {
            Space(at);
            if (at >= mText.size()) return at;
            if (mText[at] == ']') return at + 1;
            if (mText[at] == ',') {
                ++at;
                continue;
            }
            // A quote or brace means the table's "]" was lost: the next member begins here.
            if (At(at, "\"{}")) return at;
            const size_t score = at;
            if (std::optional<Json> n = Number(at); n && (Space(at), at >= mText.size() || At(at, ",]"))) {
                scores.push_back(std::move(*n));
                continue;
            }
            Drop("HighScoreTables/" + table, score);
            if ((at = Next(score + 1, ",]\"{}")) == NONE) return mText.size();
        }
    }

    std::string_view mText;
};

} // namespace

StatsRecord StatsRecordReader::FromStoredText(std::string_view text, std::string_view fallbackId) {
    if (const auto bytes = Base64::Decode(text)) return FromJsonText(ToValidUtf8(*bytes), fallbackId);
    const Base64::Salvaged salvaged = Base64::DecodeSalvaging(text);
    StatsRecord out = FromJsonText(ToValidUtf8(salvaged.bytes), fallbackId);
    const std::string damage =
        fmt::format("the stored text is not Base64 ({} bad character(s))", salvaged.badCharacters);
    if (!out.model)
        out.failure = damage + "; " + out.failure;
    else
        out.skipped.insert(out.skipped.begin(), "the record: " + damage + ", decoded around them");
    return out;
}

StatsRecord StatsRecordReader::FromJsonText(std::string_view text, std::string_view fallbackId) {
    StatsRecord out;
    RecordSax sax;
    if (Json::sax_parse(text, &sax)) {
        if (!sax.rootIsObject) {
            out.failure = "the stored record is not a JSON object";
            return out;
        }
        Build(sax.top, sax.values, sax.tables, fallbackId, out);
        return out;
    }
    Salvage salvage(text);
    salvage.Run();
    if (salvage.values.empty() && salvage.tables.empty()) {
        out.failure = "the stored text is not JSON (" + sax.error + ") and holds no readable stat or table";
        return out;
    }
    out.skipped.push_back("the record: it is not JSON (" + sax.error + "); read entry by entry");
    out.skipped.insert(out.skipped.end(), salvage.dropped.begin(), salvage.dropped.end());
    Build(salvage.top, salvage.values, salvage.tables, fallbackId, out);
    return out;
}

void StatsRecordReader::Build(const std::vector<Entry>& top, const std::vector<Entry>& values,
                              const std::vector<Entry>& tables, std::string_view fallbackId,
                              StatsRecord& out) {
    auto model = std::make_unique<StatsData::StatsModel>(std::string(fallbackId));
    auto skip = [&out](const std::string& member, const std::string& why) {
        out.skipped.push_back(member + ": " + why);
    };
    for (const auto& [key, value] : top) {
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
            skip(key, "not an object but " + Quote(value));
        }
    }
    constexpr double MAX = std::numeric_limits<int32_t>::max();
    for (const auto& [stat, value] : values) {
        const std::optional<double> n = Whole(value);
        if (!n) {
            skip("Values/" + stat, "not a whole number but " + Quote(value));
            continue;
        }
        // Out of range is held to the range rather than lost: a lives count of -3 or 10^12 still
        // says more than 0 does.
        const double held = std::clamp(*n, 0.0, MAX);
        if (held != *n)
            skip("Values/" + stat,
                 fmt::format("{} is outside 0 to 2147483647; held to {}", Quote(value), held));
        model->Values.Set(stat, static_cast<int32_t>(held));
    }
    for (const auto& [tableId, value] : tables) {
        if (!value.is_array()) {
            skip("HighScoreTables/" + tableId, "not a list of scores but " + Quote(value));
            continue;
        }
        std::vector<int32_t> table;
        for (size_t i = 0; i < value.size(); ++i) {
            const std::optional<double> score = Whole(value[i]);
            const std::string entry = fmt::format("HighScoreTables/{}[{}]", tableId, i);
            if (!score || *score > MAX)
                skip(entry, "not a whole 32-bit score but " + Quote(value[i]));
            else if (*score < 0)
                skip(entry, fmt::format("the score {} is below 0", *score));
            else
                table.push_back(static_cast<int32_t>(*score));
        }
        std::stable_sort(table.begin(), table.end(), std::greater<>());
        if (table.size() > static_cast<size_t>(StatsData::StatsModel::HighScoreTableLength))
            table.resize(StatsData::StatsModel::HighScoreTableLength);
        model->HighScoreTables.Set(tableId, std::move(table));
    }
    out.model = std::move(model);
}

} // namespace Corvane::Persistence
