#include "core/prefs/PrefsLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool standsAt(QByteArrayView text, qsizetype i, char c)
{
    return i < text.size() && text[i] == c;
}

// The digits from `from` on.
QByteArrayView digitsFrom(QByteArrayView text, qsizetype from)
{
    const auto rest = text.sliced(from);
    return rest.first(std::find_if_not(rest.begin(), rest.end(), isDigit) - rest.begin());
}

// Where a lenient number stands in a line, and of which parts it is made.
struct NumberText {
    bool negative = false;
    QByteArrayView whole;    // the digits before the point
    QByteArrayView fraction; // the digits after the point
    QByteArrayView exponent; // the exponent's digits, led by its "-" if it has one; empty: none
    QByteArrayView number;   // the whole number from its "-" (never a "+") on; empty: no number
};

// Finds the number and converts nothing: blanks and tabs, an optional sign, digits with an
// optional point and fraction (at least one digit in all), then an optional exponent ("e" or
// "E", an optional sign, at least one digit). A point, "e" or sign that no digit follows is not
// part of it.
NumberText numberText(QByteArrayView line)
{
    NumberText z;
    const qsizetype start = std::find_if_not(line.begin(), line.end(), isBlank) - line.begin();
    z.negative = standsAt(line, start, '-');
    const bool plus = standsAt(line, start, '+');
    qsizetype i = start + (z.negative || plus);
    z.whole = digitsFrom(line, i);
    i += z.whole.size();
    if (standsAt(line, i, '.')) {
        z.fraction = digitsFrom(line, i + 1);
        i += 1 + z.fraction.size();
    }
    if (z.whole.isEmpty() && z.fraction.isEmpty()) {
        return {};
    }
    if (standsAt(line, i, 'e') || standsAt(line, i, 'E')) {
        const bool minus = standsAt(line, i + 1, '-');
        const qsizetype digits = i + 1 + (minus || standsAt(line, i + 1, '+'));
        if (const qsizetype n = digitsFrom(line, digits).size(); n > 0) {
            z.exponent = line.sliced(digits - minus, n + minus);
            i = digits + n;
        }
    }
    z.number = line.sliced(start + plus, i - start - plus);
    return z;
}

constexpr qint64 upper = std::numeric_limits<qint64>::max();
constexpr qint64 lower = std::numeric_limits<qint64>::min();

// Whole digits are taken exactly, so that large sizes keep every digit up to the range's end.
qint64 wholeNumber(const NumberText &z)
{
    // The number's text starts with its sign and the digits before the point.
    qint64 value = 0; // stays 0 for a number without whole digits (".5", "-.5")
    if (std::from_chars(z.number.begin(), z.whole.end(), value).ec ==
        std::errc::result_out_of_range) {
        return z.negative ? lower : upper;
    }
    return value;
}

// A number with an exponent may be anything from tiny to far beyond the range of a double. Its
// order of magnitude decides first: a number below 1 is 0, cut toward zero from its written
// digits (a double might round 0.99...9 up to 1); only one of 1 or more is converted.
qint64 numberWithExponent(const NumberText &z)
{
    const std::string_view whole(z.whole.data(), size_t(z.whole.size()));
    const std::string_view fraction(z.fraction.data(), size_t(z.fraction.size()));
    // The power of ten of the first digit that is not 0, before the exponent.
    qint64 position = 0;
    if (const std::size_t first = whole.find_first_not_of('0'); first != whole.npos) {
        position = qint64(whole.size() - first) - 1;
    } else if (const std::size_t first = fraction.find_first_not_of('0'); first != fraction.npos) {
        position = -qint64(first) - 1;
    } else {
        return 0;
    }
    qint64 exponent = 0;
    if (std::from_chars(z.exponent.begin(), z.exponent.end(), exponent).ec ==
        std::errc::result_out_of_range) {
        exponent = z.exponent.startsWith('-') ? lower : upper;
    }
    if (exponent < -position) {
        return 0;
    }
    double value = 0;
    if (std::from_chars(z.number.begin(), z.number.end(), value).ec ==
        std::errc::result_out_of_range) {
        return z.negative ? lower : upper;
    }
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    return value >= limit ? upper : value <= -limit ? lower : qint64(std::trunc(value));
}

} // namespace

qint64 leadingNumber(QByteArrayView text)
{
    const NumberText z = numberText(text);
    if (z.number.isEmpty()) {
        return 0;
    }
    return z.exponent.isEmpty() ? wholeNumber(z) : numberWithExponent(z);
}

std::optional<qint64> sizeFromLine(QByteArrayView firstLine)
{
    if (firstLine.size() < 5 ||
        QByteArrayView(firstLine.first(5)).compare("size=", Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const qint64 n = leadingNumber(firstLine.sliced(5));
    return n == 0 ? standardTextSize : n;
}

QByteArray lineFor(qint64 textSize)
{
    return "Size=" + QByteArray::number(textSize);
}

bool sizeNeedsSaving(qint64 textSize, qint64 stored)
{
    return textSize != stored && sizeFromLine(lineFor(textSize)) == textSize;
}
