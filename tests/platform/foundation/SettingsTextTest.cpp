/*
 * Checks the settings text format four ways: text from settingsText reads back unchanged through
 * readSettingsText; the same text is what Qt's QSettings writes and reads in INI format, in both
 * directions; hand-written files read as each case lists; and damaged text is flagged as not
 * well-formed while the readable keys around the damage are still returned. Every check compares
 * the reader's values with an expected SettingsValues and also checks its isWellFormed flag.
 */
#include "foundation/SettingsText.h"
#include "support/FileText.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using foundation::readSettingsText;
using foundation::settingsText;
using foundation::SettingsValues;

// Keys and values that escaping, quoting and "@" touch, beside plain ones.
const SettingsValues kValues = {
    {"TolvaneControl_soundVolume", "0.5"},
    {"empty", ""},
    {"list, not", "a,b,c"},
    {"comment", "x;y=z"},
    {"quotes", "\"quoted\" \\ back"},
    {"controls", std::string("line\nbreak\ttab\x01") + "0abc\x1f\x7f"},
    {"nul", std::string("a") + '\0' + "1b"},
    {"blanks", " lead and trail "},
    {"at", "@Variant(x)"},
    {"at alone", "@"},
    {"at twice", "@@"},
    {"typed", "@String(x)"},
    {"a/b", "slash in the key"},
    {"日本語 key", "日本語 中文"},
    {"emoji", "\xF0\x9F\x98\x80 outside the basic plane"},
    {"percent%20", "%41"},
    {"json", "{\"CarRecords\":[{\"CarID\":\"a\\/b\"}]}"},
};

TEST(SettingsTextTest, ValuesReadBackExactlyAsWritten)
{
    // The writer's output goes straight into the reader, so equality with kValues needs every
    // awkward value, the embedded NUL and control bytes included, to survive escaping byte for
    // byte.
    const auto read = readSettingsText(settingsText(kValues));
    EXPECT_TRUE(read.isWellFormed);
    EXPECT_EQ(read.values, kValues);
}

// Files of earlier versions, written by Qt's settings class, read as they did, and the other way round.
TEST(SettingsTextTest, IsTheTextOfQtsSettingsClassBothWays)
{
    QTemporaryDir folder;
    const QString byQt = folder.filePath("by-qt.ini");
    {
        // The inner scope destroys the QSettings object, which writes its values to by-qt.ini
        // before the file is read below.
        QSettings settings(byQt, QSettings::IniFormat);
        for (const auto& [key, value] : kValues)
            settings.setValue(QString::fromStdString(key), QString::fromStdString(value));
    }
    const auto read = readSettingsText(testing_support::fileText(byQt.toStdString()));
    EXPECT_TRUE(read.isWellFormed);
    EXPECT_EQ(read.values, kValues);

    const QString ours = folder.filePath("ours.ini");
    {
        QFile file(ours);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(settingsText(kValues)));
    }
    const QSettings settings(ours, QSettings::IniFormat);
    EXPECT_EQ(settings.status(), QSettings::NoError);
    // Counting keys catches text that Qt would split into extra keys, which the per-key loop alone
    // would not notice; the cast is needed because Qt's size type is signed.
    EXPECT_EQ(static_cast<size_t>(settings.allKeys().size()), kValues.size());
    for (const auto& [key, value] : kValues)
        EXPECT_EQ(settings.value(QString::fromStdString(key)).toString().toStdString(), value) << key;
}

TEST(SettingsTextTest, ReadsWhatAHandWrittenFileMeans)
{
    struct Case {
        std::string text;
        SettingsValues values;
    };
    // A byte order mark and CRLF are skipped, unquoted trailing blanks are trimmed but quoted ones
    // kept, and a semicolon starts a comment. The escapes \x41 and \102 give AB while \q adds
    // nothing. Other sections prefix their keys, with [%General] giving General/, and @Invalid()
    // yields no key.
    const std::vector<Case> cases = {
        {"\xEF\xBB\xBF[General]\r\nkey = value  \r\n", {{"key", "value"}}},
        {"; a comment\n# another\n[General]\nkey=\"  kept  \"  \n", {{"key", "  kept  "}}},
        {"[General]\nkey=before ; the rest a comment\n", {{"key", "before"}}},
        {"[General]\nkey=a, b\n", {{"key", "a, b"}}},
        {"[General]\nkey=\\x41\\102\\q\n", {{"key", "AB"}}},
        {"[Section]\nkey=1\n[%General]\nkey=2\n[General]\nkey=3\n",
         {{"Section/key", "1"}, {"General/key", "2"}, {"key", "3"}}},
        {"[General]\nkey=@Invalid()\n", {}},
        {"[General]\nkey=@ByteArray(bytes)\n", {{"key", "bytes"}}},
    };
    for (const Case& c : cases) {
        const auto read = readSettingsText(c.text);
        EXPECT_TRUE(read.isWellFormed) << c.text;
        EXPECT_EQ(read.values, c.values) << c.text;
    }
}

// What Qt's settings class would read as other keys, or as nothing, is damage; what reads of the rest
// is kept, so that known values can be carried over.
TEST(SettingsTextTest, FindsDamageAndReadsTheLinesAroundIt)
{
    struct Case {
        std::string text;
        SettingsValues values;
    };
    // Each text holds damage: a run of NULs, an unclosed section header, a line without '=', an
    // unterminated quote, bad bytes in a key, and a file ending inside a character; the values
    // list what still reads.
    const std::vector<Case> cases = {
        {std::string(600, '\0'), {}},
        {"[General\nkept=1\n\x01\x02 garbage\n", {{"kept", "1"}}},
        {"[General]\nkept=1\nno value here\n", {{"kept", "1"}}},
        {"[Geen=ral]\nTlCa9;a=;{\\\"Ca}}\"\n", {}},
        {"[General]\nkept=1\nopen=\"quote\n", {{"kept", "1"}}},
        {"[General]\nkept=1\n\xc3\x28=x\n", {{"kept", "1"}}},
        {"[General]\nkept=1\ncut=\xc3", {{"kept", "1"}, {"cut", "\xEF\xBF\xBD"}}},
    };
    for (const Case& c : cases) {
        const auto read = readSettingsText(c.text);
        EXPECT_FALSE(read.isWellFormed) << c.text;
        EXPECT_EQ(read.values, c.values) << c.text;
    }
}

} // namespace
