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

bool stehtAn(QByteArrayView text, qsizetype i, char c)
{
    return i < text.size() && text[i] == c;
}

// The digits from `from` on.
QByteArrayView ziffernAb(QByteArrayView text, qsizetype from)
{
    const auto rest = text.sliced(from);
    return rest.first(std::find_if_not(rest.begin(), rest.end(), isDigit) - rest.begin());
}

// Where a lenient number stands in a line, and of which parts it is made.
struct Zahlentext {
    bool negativ = false;
    QByteArrayView ganz;     // the digits before the point
    QByteArrayView bruch;    // the digits after the point
    QByteArrayView exponent; // the exponent's digits, led by its "-" if it has one; empty: none
    QByteArrayView zahl;     // the whole number from its "-" (never a "+") on; empty: no number
};

// Finds the number and converts nothing: blanks and tabs, an optional sign, digits with an
// optional point and fraction (at least one digit in all), then an optional exponent ("e" or
// "E", an optional sign, at least one digit). A point, "e" or sign that no digit follows is not
// part of it.
Zahlentext zahlentext(QByteArrayView zeile)
{
    Zahlentext z;
    const qsizetype anfang = std::find_if_not(zeile.begin(), zeile.end(), isBlank) - zeile.begin();
    z.negativ = stehtAn(zeile, anfang, '-');
    const bool plus = stehtAn(zeile, anfang, '+');
    qsizetype i = anfang + (z.negativ || plus);
    z.ganz = ziffernAb(zeile, i);
    i += z.ganz.size();
    if (stehtAn(zeile, i, '.')) {
        z.bruch = ziffernAb(zeile, i + 1);
        i += 1 + z.bruch.size();
    }
    if (z.ganz.isEmpty() && z.bruch.isEmpty()) {
        return {};
    }
    if (stehtAn(zeile, i, 'e') || stehtAn(zeile, i, 'E')) {
        const bool minus = stehtAn(zeile, i + 1, '-');
        const qsizetype ziffern = i + 1 + (minus || stehtAn(zeile, i + 1, '+'));
        if (const qsizetype n = ziffernAb(zeile, ziffern).size(); n > 0) {
            z.exponent = zeile.sliced(ziffern - minus, n + minus);
            i = ziffern + n;
        }
    }
    z.zahl = zeile.sliced(anfang + plus, i - anfang - plus);
    return z;
}

constexpr qint64 oben = std::numeric_limits<qint64>::max();
constexpr qint64 unten = std::numeric_limits<qint64>::min();

// Whole digits are taken exactly, so that large sizes keep every digit up to the range's end.
qint64 ganzeZahl(const Zahlentext &z)
{
    // The number's text starts with its sign and the digits before the point.
    qint64 value = 0; // stays 0 for a number without whole digits (".5", "-.5")
    if (std::from_chars(z.zahl.begin(), z.ganz.end(), value).ec == std::errc::result_out_of_range) {
        return z.negativ ? unten : oben;
    }
    return value;
}

// A number with an exponent may be anything from tiny to far beyond the range of a double. Its
// order of magnitude decides first: a number below 1 is 0, cut toward zero from its written
// digits (a double might round 0.99...9 up to 1); only one of 1 or more is converted.
qint64 zahlMitExponent(const Zahlentext &z)
{
    const std::string_view ganz(z.ganz.data(), size_t(z.ganz.size()));
    const std::string_view bruch(z.bruch.data(), size_t(z.bruch.size()));
    // The power of ten of the first digit that is not 0, before the exponent.
    qint64 stelle = 0;
    if (const std::size_t erste = ganz.find_first_not_of('0'); erste != ganz.npos) {
        stelle = qint64(ganz.size() - erste) - 1;
    } else if (const std::size_t erste = bruch.find_first_not_of('0'); erste != bruch.npos) {
        stelle = -qint64(erste) - 1;
    } else {
        return 0;
    }
    qint64 exponent = 0;
    if (std::from_chars(z.exponent.begin(), z.exponent.end(), exponent).ec ==
        std::errc::result_out_of_range) {
        exponent = z.exponent.startsWith('-') ? unten : oben;
    }
    if (exponent < -stelle) {
        return 0;
    }
    double value = 0;
    if (std::from_chars(z.zahl.begin(), z.zahl.end(), value).ec == std::errc::result_out_of_range) {
        return z.negativ ? unten : oben;
    }
    // 2^63 is exactly representable; every double below it converts without overflow.
    constexpr double grenze = 9223372036854775808.0;
    return value >= grenze ? oben : value <= -grenze ? unten : qint64(std::trunc(value));
}

} // namespace

qint64 zahlAmAnfang(QByteArrayView text)
{
    const Zahlentext z = zahlentext(text);
    if (z.zahl.isEmpty()) {
        return 0;
    }
    return z.exponent.isEmpty() ? ganzeZahl(z) : zahlMitExponent(z);
}

std::optional<qint64> groesseAusZeile(QByteArrayView firstLine)
{
    if (firstLine.size() < 5 ||
        QByteArrayView(firstLine.first(5)).compare("size=", Qt::CaseInsensitive) != 0) {
        return std::nullopt;
    }
    const qint64 n = zahlAmAnfang(firstLine.sliced(5));
    return n == 0 ? standardTextSize : n;
}

QByteArray zeileFuer(qint64 textSize)
{
    return "Size=" + QByteArray::number(textSize);
}

bool groesseZuSichern(qint64 textSize, qint64 gespeichert)
{
    return textSize != gespeichert && groesseAusZeile(zeileFuer(textSize)) == textSize;
}
