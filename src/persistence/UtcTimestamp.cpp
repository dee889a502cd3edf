// Civil-date arithmetic for the stored time stamps (days from a proleptic Gregorian date and back).
#include "persistence/UtcTimestamp.h"
#include <chrono>
#include <fmt/format.h>
#include <iterator>

namespace Corvane::Persistence {

namespace {

// Converts between a tick count and calendar text, with days since 1970-01-01 as the common
// ground. Parsing checks the fields from left to right, turns the date into days, then adds the
// time of day and removes the offset. Formatting splits the ticks into days and a remainder, then
// turns the days back into a date. The two day conversions are inverses and share the same shifted
// calendar, so a change to one needs the matching change in the other.
constexpr int64_t TICKS_PER_DAY = 86'400 * UtcTimestamp::TICKS_PER_SECOND;

// Days since 1970-01-01 of a civil date; valid for every year the type covers.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years are counted from March, which puts the leap day last and keeps it out of the month
    // offsets. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097
    // + 135080 - 719468 gives 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, int64_t& m, int64_t& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Taking out the leap days first makes the division by 365 exact at year ends. Day 0 gives doe
    // 135080, so (135080 - 92 + 3 - 0) / 365 is 369.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int64_t DaysInMonth(int64_t y, int64_t m) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month indexes the table directly, so callers must have checked that it is 1 to 12.
    return m == 2 && IsLeap(y) ? 29 : DAYS[m - 1];
}

// Reads exactly `count` digits at `pos`; advances `pos`.
bool Digits(std::string_view s, size_t& pos, int count, int64_t& out) {
    // On failure `pos` and `out` may already have changed, so a caller has to give up rather than
    // retry.
    if (pos + static_cast<size_t>(count) > s.size()) return false;
    out = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos++];
        if (c < '0' || c > '9') return false;
        out = out * 10 + (c - '0');
    }
    return true;
}

bool Expect(std::string_view s, size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

UtcTimestamp UtcTimestamp::Now() {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<duration<int64_t, std::ratio<1, TICKS_PER_SECOND>>>(
        system_clock::now().time_since_epoch());
    return {UNIX_EPOCH_TICKS + sinceEpoch.count()};
}

int64_t UtcTimestamp::UnixSeconds() const {
    const int64_t t = ticks - UNIX_EPOCH_TICKS;
    // Division truncates towards zero, so times before 1970 are rounded up in magnitude: -1 tick
    // gives -1, not 0.
    return t >= 0 ? t / TICKS_PER_SECOND : -((-t + TICKS_PER_SECOND - 1) / TICKS_PER_SECOND);
}

std::string UtcTimestamp::ToRoundTripString() const {
    std::string out;
    AppendRoundTrip(out);
    return out;
}

void UtcTimestamp::AppendRoundTrip(std::string& out) const {
    const int64_t unixTicks = ticks - UNIX_EPOCH_TICKS;
    int64_t days = unixTicks / TICKS_PER_DAY;
    int64_t rest = unixTicks % TICKS_PER_DAY;
    // A time before 1970 leaves a negative remainder; borrowing a day makes -1 tick the last tick
    // of 1969-12-31.
    if (rest < 0) {
        rest += TICKS_PER_DAY;
        --days;
    }
    int64_t y = 0, m = 0, d = 0;
    CivilFromDays(days, y, m, d);
    const int64_t secs = rest / TICKS_PER_SECOND;
    int64_t fraction = rest % TICKS_PER_SECOND;
    fmt::format_to(std::back_inserter(out), "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", y, m, d, secs / 3600,
                   secs / 60 % 60, secs % 60);
    if (fraction != 0) {
        // The width shrinks with each zero removed, which keeps leading zeros: 50000 ticks become
        // 5 with width 3, written ".005".
        int digits = 7;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        fmt::format_to(std::back_inserter(out), ".{:0{}}", fraction, digits);
    }
    out += 'Z';
}

std::optional<UtcTimestamp> UtcTimestamp::Parse(std::string_view s) {
    size_t pos = 0;
    int64_t y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!Digits(s, pos, 4, y) || !Expect(s, pos, '-') || !Digits(s, pos, 2, mo) || !Expect(s, pos, '-') ||
        !Digits(s, pos, 2, d) || !Expect(s, pos, 'T') || !Digits(s, pos, 2, h) || !Expect(s, pos, ':') ||
        !Digits(s, pos, 2, mi) || !Expect(s, pos, ':') || !Digits(s, pos, 2, sec))
        return std::nullopt;
    // The month test must precede DaysInMonth, which relies on it.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    int64_t fraction = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int count = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // Digits beyond the seventh are below the tick and dropped.
            if (count < 7) fraction = fraction * 10 + (s[pos] - '0');
            ++count;
            ++pos;
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".12" reads as 12 and becomes 1200000.
        for (int i = count; i < 7; ++i)
            fraction *= 10;
    }
    int64_t offsetSeconds = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        const int64_t sign = s[pos++] == '+' ? 1 : -1;
        int64_t oh = 0, om = 0;
        if (!Digits(s, pos, 2, oh) || !Expect(s, pos, ':') || !Digits(s, pos, 2, om) || oh > 14 || om > 59)
            return std::nullopt;
        offsetSeconds = sign * (oh * 3600 + om * 60);
    } else if (pos < s.size() && s[pos] == 'Z') {
        ++pos;
    }
    if (pos != s.size()) return std::nullopt;
    // Local time is ahead of UTC by the offset, hence the subtraction: 10:00+02:00 is 08:00 UTC.
    const int64_t seconds = DaysFromCivil(y, mo, d) * 86'400 + h * 3600 + mi * 60 + sec - offsetSeconds;
    const int64_t ticks = UNIX_EPOCH_TICKS + seconds * TICKS_PER_SECOND + fraction;
    // An offset can push a valid date out of range, as 0001-01-01T00:00:00+01:00 does, so the
    // result is checked too.
    if (ticks < 0 || ticks > MAX_TICKS) return std::nullopt;
    return UtcTimestamp{ticks};
}

} // namespace Corvane::Persistence
