/*
 * Reads and writes the text size kept in the preferences file's first line, "Size=" and a number.
 * zahlAmAnfang reads the leading number as a text-to-number conversion would, but truncates
 * fractions toward zero and saturates at the qint64 limits instead of overflowing. groesseAusZeile
 * applies it after the case-insensitive prefix, and groesseZuSichern checks through zeileFuer that
 * a size survives being written and read back.
 */
#include "prefs/PrefsLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Truncates toward zero and clamps to the qint64 range: 1e30 gives the maximum, -2.9 gives -2.
qint64 saturated(double value)
{
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit) {
        return std::numeric_limits<qint64>::max();
    }
    if (value <= -limit) {
        return std::numeric_limits<qint64>::min();
    }
    return static_cast<qint64>(std::trunc(value));
}

} // namespace

qint64 zahlAmAnfang(QByteArrayView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        ++i;
    }
    const qsizetype intStart = i;
    while (i < n && isDigit(text[i])) {
        ++i;
    }
    const qsizetype intEnd = i;
    qsizetype fracDigits = 0;
    // A point counts only beside at least one digit: "5." and ".5" are numbers, while a lone "."
    // is not and gives 0 below.
    if (i < n && text[i] == '.') {
        qsizetype j = i + 1;
        while (j < n && isDigit(text[j])) {
            ++j;
        }
        fracDigits = j - i - 1;
        if (intEnd > intStart || fracDigits > 0) {
            i = j;
        }
    }
    if (intEnd == intStart && fracDigits == 0) {
        return 0;
    }
    bool hasExponent = false;
    const qsizetype ePos = i;
    // An e without digits after it, as in "3e" or "3e+", is no exponent, and the number ends
    // before the e.
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == '-' || text[j] == '+')) {
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) {
                ++j;
            }
            i = j;
            hasExponent = true;
        }
    }

    if (!hasExponent) {
        // Whole digits are taken exactly, so large sizes keep every digit up to the limit.
        qint64 value = 0;
        for (qsizetype k = intStart; k < intEnd; ++k) {
            const int digit = text[k] - '0';
            // Stops before value * 10 + digit could pass the maximum; a negative number that far
            // out gives the minimum.
            if (value > (std::numeric_limits<qint64>::max() - digit) / 10) {
                return negative ? std::numeric_limits<qint64>::min()
                                : std::numeric_limits<qint64>::max();
            }
            value = value * 10 + digit;
        }
        return negative ? -value : value;
    }
    // With an exponent the value may be anything from tiny to far beyond the range: its
    // order of magnitude decides first, so that no conversion ever overflows.
    qsizetype expStart = ePos + 1;
    const bool expNegative = text[expStart] == '-';
    if (text[expStart] == '-' || text[expStart] == '+') {
        ++expStart;
    }
    qint64 exponent = 0;
    for (qsizetype k = expStart; k < i; ++k) {
        // Capped so that a long exponent cannot overflow; any exponent that large saturates below
        // anyway.
        exponent = std::min<qint64>(exponent * 10 + (text[k] - '0'), 1'000'000'000);
    }
    if (expNegative) {
        exponent = -exponent;
    }
    // The position of the first significant digit relative to the decimal point.
    qint64 magnitude = 0;
    qsizetype firstSignificant = intStart;
    while (firstSignificant < intEnd && text[firstSignificant] == '0') {
        ++firstSignificant;
    }
    if (firstSignificant < intEnd) {
        magnitude = qint64(intEnd - firstSignificant) - 1;
    } else {
        qsizetype k = intEnd + 1;
        const qsizetype fracEnd = intEnd + 1 + fracDigits;
        while (k < fracEnd && text[k] == '0') {
            ++k;
        }
        if (k == fracEnd) {
            return 0; // all digits are zero
        }
        // For "0.05e1" the first nonzero digit stands two places after the point, so the magnitude
        // is -2; the exponent 1 makes it -1, and the result is 0.
        magnitude = -qint64(k - intEnd);
    }
    magnitude += exponent;
    if (magnitude < 0) {
        return 0;
    }
    // Beyond 19 the value is at least 10^20, past the qint64 range; up to 19 the double is
    // computed and clamped by saturated.
    if (magnitude > 19) {
        return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    }
    double value = 0;
    std::from_chars(text.data() + intStart, text.data() + i, value);
    return saturated(negative ? -value : value);
}

std::optional<qint64> groesseAusZeile(QByteArrayView firstLine)
{
    if (firstLine.size() < 5 ||
        QByteArrayView(firstLine.first(5)).compare("size=", Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const qint64 n = zahlAmAnfang(firstLine.sliced(5));
    // A line with no number, or one that reads as 0, such as "size=abc", gives the standard size.
    return n == 0 ? standardTextSize : n;
}

QByteArray zeileFuer(qint64 textSize)
{
    return "Size=" + QByteArray::number(textSize);
}

bool groesseZuSichern(qint64 textSize, qint64 gespeichert)
{
    // "Size=0" reads back as standardTextSize, so a size is saved only when it differs from the
    // stored one and reads back unchanged.
    return textSize != gespeichert && groesseAusZeile(zeileFuer(textSize)) == textSize;
}
