/*
 * Holds a moment as a count of ticks since 0001-01-01 plus a kind, and works out calendar fields
 * on demand. DaysFromCivil and CivilFromDays convert between dates and day numbers, and the
 * constructors and AddMonths build on them. Constructors and additions throw std::out_of_range
 * when the result would leave the supported range, while ParseIso turns that into an empty
 * optional. The kind is a label carried along: no time is shifted because of it.
 */
#include "platform/time/DateTime.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

namespace lexiloop {

namespace {

// Days from 0001-01-01 for a proleptic Gregorian date (Hinnant's civil algorithm).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and the leap
    // day comes last.
    y -= m <= 2;
    // Integer division truncates towards zero; taking off 399 first makes it round down for
    // negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // From March on, each run of five months has 153 days, and the formula gives the days before a
    // month: 0 for March, 31 for April, 61 for May.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    // For 0001-01-01 the shifted year is 0 and both doy and doe are 306, so the result is day 0.
    // 146097 is the number of days in 400 years.
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // the algorithm counts from 0000-03-01; move the origin to 0001-01-01
}

struct Civil { int year, month, day; };

// The inverse of DaysFromCivil. Day 0 gives doe 306, yoe 0 and mp 10, hence day 1, month 1 and, as
// January belongs to the next civil year, year 1.
Civil CivilFromDays(std::int64_t days) {
    const std::int64_t z = days + 306;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // The terms take out the leap days before dividing by 365. Day 1460 is a 29 February that ends
    // year 3 of the era; undivided by this correction it would land in year 4, but 1459 / 365
    // gives 3.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
    return {y, m, d};
}

std::int64_t CheckedTicks(std::int64_t ticks) {
    if (ticks < 0 || ticks > DateTime::MaxTicks) throw std::out_of_range("DateTime out of range");
    return ticks;
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second, int ms) {
    // Second 60 is refused, so leap seconds cannot be represented.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || ms < 0 || ms > 999)
        throw std::out_of_range("DateTime component out of range");
    return DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond + ms * TimeSpan::TicksPerMillisecond;
}

// Rounds value × scale milliseconds to a whole millisecond, away from zero at .5.
std::int64_t RoundedMillisecondTicks(double value, double millisecondsPerUnit) {
    // The cast below drops the fraction, so 1.5 becomes 2 and -1.5 becomes -2. Amounts under half
    // a millisecond vanish: AddSeconds(0.0004) adds nothing.
    const double ms = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    const double limit = static_cast<double>(DateTime::MaxTicks / TimeSpan::TicksPerMillisecond);
    // Written as a negated test so that NaN is refused too. It must precede the cast, which is
    // undefined for a double outside the integer's range.
    if (!(ms > -limit && ms < limit)) throw std::out_of_range("DateTime addition out of range");
    return static_cast<std::int64_t>(ms) * TimeSpan::TicksPerMillisecond;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(CheckedTicks(ticks)), kind_(kind) {}
DateTime::DateTime(int year, int month, int day, DateTimeKind kind) : DateTime(year, month, day, 0, 0, 0, 0, kind) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : ticks_(TicksOf(year, month, day, hour, minute, second, millisecond)), kind_(kind) {}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) throw std::out_of_range("month out of range");
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Each of these three repeats the whole conversion; code that needs several fields calls
// CivilFromDays once, as ToIsoString does.
int DateTime::Year() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).year; }
int DateTime::Month() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).month; }
int DateTime::Day() const { return CivilFromDays(ticks_ / TimeSpan::TicksPerDay).day; }

int DateTime::DayOfYear() const {
    const auto days = ticks_ / TimeSpan::TicksPerDay;
    // Counts from 1, so 31 December of a leap year is day 366.
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
// Changes the label only; the clock reading stays the same.
DateTime DateTime::WithKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

DateTime DateTime::Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // The upper test compares with the room left, because adding a large count first could
    // overflow.
    if ((ticks > 0 && ticks > MaxTicks - ticks_) || (ticks < 0 && -ticks > ticks_))
        throw std::out_of_range("DateTime addition out of range");
    return DateTime(ticks_ + ticks, kind_);
}
DateTime DateTime::AddDays(double v) const { return AddTicks(RoundedMillisecondTicks(v, 86'400'000.0)); }
DateTime DateTime::AddHours(double v) const { return AddTicks(RoundedMillisecondTicks(v, 3'600'000.0)); }
DateTime DateTime::AddMinutes(double v) const { return AddTicks(RoundedMillisecondTicks(v, 60'000.0)); }
DateTime DateTime::AddSeconds(double v) const { return AddTicks(RoundedMillisecondTicks(v, 1'000.0)); }
DateTime DateTime::AddMilliseconds(double v) const { return AddTicks(RoundedMillisecondTicks(v, 1.0)); }

DateTime DateTime::AddMonths(int months) const {
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    // Counts months from January of year 0: November 2023 plus 3 is 24289, which splits into year
    // 2024 and month 2.
    const int total = c.year * 12 + (c.month - 1) + months;
    const int year = total / 12, month = total % 12 + 1;
    // A negative total gives year 0 or less and is refused here, so its negative remainder is
    // never used as a month.
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime addition out of range");
    // Clamps to the end of a shorter month, so 31 January 2024 plus one month is 29 February.
    // Going back a month then gives 29 January, not the 31st.
    const int day = std::min(c.day, DaysInMonth(year, month));
    return DateTime(DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}
// The same clamp turns 29 February into the 28th when the target year is not a leap year.
DateTime DateTime::AddYears(int years) const { return AddMonths(years * 12); }

std::string DateTime::ToIsoString() const {
    char buf[48];
    const Civil c = CivilFromDays(ticks_ / TimeSpan::TicksPerDay);
    int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, Hour(), Minute(), Second());
    // Seven padded digits keep the place value: 5 ticks are written as .0000005. A whole second
    // gets no fraction. The kind is not written, so a reader has to know it.
    if (const auto frac = ticks_ % TimeSpan::TicksPerSecond; frac != 0)
        std::snprintf(buf + n, sizeof buf - n, ".%07lld", static_cast<long long>(frac));
    return buf;
}

// Accepts a date alone or with hours and minutes, then optional seconds and a fraction of one to
// seven digits. A trailing Z or offset gives an empty result, since the kind comes from the
// caller.
std::optional<DateTime> DateTime::ParseIso(std::string_view s, DateTimeKind kind) {
    auto number = [&](std::size_t pos, std::size_t len, int& out) {
        if (pos + len > s.size()) return false;
        // Checking the digits first also keeps out a minus sign and lets the outcome of from_chars
        // be ignored: seven digits at most fit an int.
        for (std::size_t i = pos; i < pos + len; ++i)
            if (s[i] < '0' || s[i] > '9') return false;
        std::from_chars(s.data() + pos, s.data() + pos + len, out);
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    std::int64_t fraction = 0;
    if (!number(0, 4, y) || s.size() < 10 || s[4] != '-' || !number(5, 2, mo) || s[7] != '-' || !number(8, 2, d))
        return std::nullopt;
    if (s.size() > 10) {
        if ((s[10] != 'T' && s[10] != ' ') || !number(11, 2, h) || s.size() < 16 || s[13] != ':' || !number(14, 2, mi))
            return std::nullopt;
        if (s.size() > 16) {
            if (s[16] != ':' || !number(17, 2, sec)) return std::nullopt;
            if (s.size() > 19) {
                const std::size_t digits = s.size() - 20;
                if (s[19] != '.' || digits < 1 || digits > 7) return std::nullopt;
                int f = 0;
                if (!number(20, digits, f)) return std::nullopt;
                fraction = f;
                // Scales the fraction to ticks: .5 is read as 5 and becomes 5000000.
                for (std::size_t i = digits; i < 7; ++i) fraction *= 10;
            }
        }
    }
    // So far only digits and separators were checked; a date such as 2023-02-30 is caught by the
    // constructor.
    try {
        return DateTime(y, mo, d, h, mi, sec, kind).AddTicks(fraction);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::ostream& operator<<(std::ostream& out, const DateTime& dt) {
    // Indexed by the kind's integer value, so the order must match the enum.
    static constexpr const char* kinds[] = {"", "Z", " local"};
    return out << dt.ToIsoString() << kinds[static_cast<int>(dt.Kind())];
}

}  // namespace lexiloop
