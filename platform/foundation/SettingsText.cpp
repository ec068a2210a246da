/*
 * Converts between a map of text values and the INI text of Qt's settings form. readSettingsText
 * decodes UTF-8 and keeps the current section as a key prefix. Each "key=value" line has its key
 * read by unescapedKey and its value by unescapedValueText, then valueOf. settingsText writes
 * every pair through appendEscapedKey and appendEscapedValue, whose escapes are the ones the
 * reading side undoes.
 */
#include "foundation/SettingsText.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace foundation {
namespace {

// The text Qt writes for no value; valueOf turns it into none, so its key is left out of what is
// read.
constexpr char16_t kInvalid[] = u"@Invalid()";

bool isHexDigit(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

int hexValue(char16_t c)
{
    // Right only for a character isHexDigit or isOctalDigit accepts: "| 0x20" makes an upper-case
    // letter lower, so 'B' gives 'b' - 'a' + 10 = 11.
    return c <= u'9' ? c - u'0' : (c | 0x20) - u'a' + 10;
}

bool isOctalDigit(char16_t c)
{
    return c >= u'0' && c <= u'7';
}

// A key or section name as the settings file writes it: other characters are %-escaped.
bool isEscapedName(QStringView name)
{
    if (name.isEmpty())
        return false;
    // Only ASCII letters and digits pass besides the listed marks, so a name holding "é" or "="
    // makes its line malformed.
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_' && c != u'-' && c != u'.' && c != u'%' &&
            c != u'\\' && c != u' ')
            return false;
    return true;
}

// Quotes in a value come in pairs once escaped ones are skipped.
bool hasBalancedQuotes(QStringView value)
{
    bool quoted = false;
    // A backslash skips the character after it, so in "a\"b" only the two unescaped quotes count.
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\')
            ++i;
        else if (value[i] == u'"')
            quoted = !quoted;
    }
    return !quoted;
}

// "%XX" and "%UXXXX" stand for the character of that code, "\" for "/".
QString unescapedKey(QStringView key)
{
    QString result;
    for (qsizetype i = 0; i < key.size(); ++i) {
        // Example: "net\port" gives "net/port".
        if (key[i] == u'\\') {
            result += u'/';
            continue;
        }
        // "%U" takes four hex digits and a plain "%" two: "%20" gives a space, "%U0041" gives "A".
        const qsizetype digits = key[i] == u'%' && i + 1 < key.size() && key[i + 1] == u'U' ? 4 : 2;
        const qsizetype first = i + 1 + (digits == 4 ? 1 : 0);
        // With too few characters left, or a non-hex character among them, the "%" is kept as it
        // is: "%2" and "%zz" stay unchanged.
        bool isCode = key[i] == u'%' && first + digits <= key.size();
        char16_t code = 0;
        for (qsizetype d = first; isCode && d < first + digits; ++d) {
            isCode = isHexDigit(key[d].unicode());
            code = static_cast<char16_t>(code * 16 + (isCode ? hexValue(key[d].unicode()) : 0));
        }
        if (!isCode) {
            result += key[i];
            continue;
        }
        result += QChar(code);
        // Points at the last digit read; the loop's ++i then moves past it.
        i = first + digits - 1;
    }
    return result;
}

void chopBlanks(QString& text, qsizetype limit)
{
    // Never cuts below `limit`, so blanks that came from a quote or an escape stay.
    while (text.size() > limit && (text.back() == u' ' || text.back() == u'\t'))
        text.chop(1);
}

char16_t simpleEscape(char16_t c)
{
    switch (c) {
    case u'a': return u'\a';
    case u'b': return u'\b';
    case u'f': return u'\f';
    case u'n': return u'\n';
    case u'r': return u'\r';
    case u't': return u'\t';
    case u'v': return u'\v';
    case u'"':
    case u'?':
    case u'\'':
    case u'\\': return c;
    // 0 means no one-character escape; unescapedValueText then tries the hex and octal forms.
    default: return 0;
    }
}

// The text after "=": quoted parts kept whole, escapes read, blanks around it dropped, and what
// follows a ";" outside quotes a comment. A comma is only a comma.
QString unescapedValueText(QStringView raw)
{
    QString result;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < raw.size() && (raw[i] == u' ' || raw[i] == u'\t'))
            ++i;
    };
    skipBlanks();
    bool inQuotes = false;
    bool wasQuoted = false;
    // Blanks before it were written as they are meant.
    qsizetype kept = 0;
    while (i < raw.size()) {
        const char16_t c = raw[i++].unicode();
        if (c == u'"') {
            inQuotes = !inQuotes;
            wasQuoted = true;
            // Blanks between a closing quote and what follows are dropped, and kept marks the end
            // of the quoted text.
            if (!inQuotes)
                skipBlanks();
            kept = result.size();
        } else if (c == u';' && !inQuotes) {
            // An unquoted ";" starts a comment: "a ; b" gives "a", its blank before the ";"
            // chopped.
            break;
        } else if (c != u'\\') {
            result += QChar(c);
        } else if (i < raw.size()) {
            // Reached only when a character follows the backslash; a backslash that ends the text
            // adds nothing.
            const char16_t escaped = raw[i++].unicode();
            if (const char16_t plain = simpleEscape(escaped)) {
                result += QChar(plain);
            } else if (escaped == u'x' || isOctalDigit(escaped)) {
                const bool hex = escaped == u'x';
                // An octal escape starts with the digit just read and takes every octal digit
                // after it: "\101" gives 1, then 8, then 65, "A"; "\x41" gives 65 as well.
                char16_t code = hex ? 0 : static_cast<char16_t>(escaped - u'0');
                bool any = !hex;
                for (; i < raw.size() && (hex ? isHexDigit(raw[i].unicode()) : isOctalDigit(raw[i].unicode()));
                     ++i, any = true)
                    code = static_cast<char16_t>(code * (hex ? 16 : 8) + hexValue(raw[i].unicode()));
                // "\x" with no hex digit after it adds nothing, and so does an unknown escape such
                // as "\q".
                if (any)
                    result += QChar(code);
            }
            // Characters from an escape count as meant, so "a\x20" keeps its last blank while "a "
            // loses it.
            kept = result.size();
        }
    }
    // Once any quote has been seen, no trailing blank is chopped.
    if (!wasQuoted)
        chopBlanks(result, kept);
    return result;
}

// What the settings class makes of a value's text: "@@" for a text that begins with "@", a few
// typed forms, and "@Invalid()" for no value at all.
std::optional<QString> valueOf(const QString& text)
{
    if (text == QStringView(kInvalid))
        return std::nullopt;
    // "@String(abc)" and "@ByteArray(abc)" both give "abc"; other "@" forms are kept as written.
    for (const QStringView typed : {QStringView(u"@String("), QStringView(u"@ByteArray(")})
        if (text.startsWith(typed) && text.endsWith(u')'))
            return text.sliced(typed.size(), text.size() - typed.size() - 1);
    // "@@x" gives "@x", undoing the doubling appendEscapedValue does.
    if (text.startsWith(u"@@"))
        return text.sliced(1);
    return text;
}

void appendEscapedKey(QByteArray& out, const QString& key)
{
    constexpr char hex[] = "0123456789ABCDEF";
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        // Examples: "/" gives "\", a space "%20", U+00E9 "%E9", U+20AC "%U20AC"; the hex digits
        // are upper case.
        if (c == u'/') {
            out += '\\';
        } else if (c < 0x80 && (qc.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.')) {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += hex[c / 16];
            out += hex[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(c >> shift) & 0xF];
        }
    }
}

void appendEscapedValue(QByteArray& out, QString value)
{
    // "@x" is written "@@x", so that valueOf does not take it for a typed form.
    if (value.startsWith(u'@'))
        value.prepend(u'@');
    // Where this value's bytes begin, so that the quotes go around only them.
    const qsizetype start = out.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    bool needsQuotes = false;
    // After a numeric escape, a digit would be read as part of it.
    bool escapeADigit = false;
    for (const QChar qc : value) {
        const char16_t c = qc.unicode();
        needsQuotes = needsQuotes || c == u';' || c == u',' || c == u'=';
        // Stays set after an escaped digit, as "\x32" itself ends in a hex digit: the code 1
        // followed by "23" is written "\x1\x32\x33".
        if (escapeADigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeADigit = false;
        if (c == 0) {
            out += "\\0";
            escapeADigit = true;
        } else if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c <= 0x1F) {
            constexpr char16_t named[] = u"abtnvfr";
            // Codes 7 to 13 map in order onto "abtnvfr": 10 is named[3], so it is written "\n".
            if (c >= u'\a' && c <= u'\r') {
                out += '\\';
                out += static_cast<char>(named[c - u'\a']);
            } else {
                // QByteArray::number writes lower-case hex without padding: 27 gives "\x1b".
                out += "\\x" + QByteArray::number(c, 16);
                escapeADigit = true;
            }
        } else {
            out += toUtf8(QStringView(&qc, 1));
        }
    }
    // A value such as "x,y" or " a" is wrapped in quotes, which unescapedValueText strips again
    // when it reads them.
    if (needsQuotes || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

} // namespace

SettingsRead readSettingsText(std::string_view text)
{
    SettingsRead read;
    QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    auto decoder = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString whole = decoder(bytes);
    // A malformed text is still read line by line; the flag only tells the caller.
    read.isWellFormed = !decoder.hasError() && !bytes.contains('\0');
    // The keys' prefix: none under "[General]".
    QString section;
    for (const QString& rawLine : whole.split(u'\n')) {
        // trimmed also drops a "\r" left before the "\n".
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // Without a closing "]" the name runs to the line's end, but the line is rejected
            // next.
            const QStringView name = QStringView(line).sliced(1, line.size() - (line.endsWith(u']') ? 2 : 1));
            // "[General]" in any case gives no prefix, "[%General]" gives "General/", and any
            // other name is unescaped, so "[net%20a]" gives "net a/".
            if (!line.endsWith(u']') || !isEscapedName(name)) {
                read.isWellFormed = false;
                continue;
            }
            // A section of that name is written "%General".
            if (name.compare(u"General", Qt::CaseInsensitive) == 0)
                section.clear();
            else if (name.compare(u"%General", Qt::CaseInsensitive) == 0)
                section = name.sliced(1).toString() + u'/';
            else
                section = unescapedKey(name) + u'/';
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // With no "=", equals is -1: the key is empty and the whole line is the value, and the
        // check below rejects the line.
        const QStringView key = QStringView(line).first(std::max<qsizetype>(equals, 0)).trimmed();
        const QStringView value = QStringView(line).sliced(equals + 1);
        if (equals < 0 || !isEscapedName(key) || !hasBalancedQuotes(value)) {
            read.isWellFormed = false;
            continue;
        }
        // Keys join their section's prefix: "[net]" followed by "port=1" gives "net/port"; a later
        // line for the same key replaces an earlier one.
        if (const auto text = valueOf(unescapedValueText(value)))
            read.values[(section + unescapedKey(key)).toStdString()] = text->toStdString();
    }
    return read;
}

std::string settingsText(const SettingsValues& values)
{
    // All keys go under one header and in the map's order; "net/port" is written "net\port" here
    // and read back as "net/port".
    QByteArray text = "[General]\n";
    for (const auto& [key, value] : values) {
        appendEscapedKey(text, QString::fromStdString(key));
        text += '=';
        appendEscapedValue(text, QString::fromStdString(value));
        text += '\n';
    }
    return text.toStdString();
}

} // namespace foundation
