#include "Class/Model/CarRecordList.h"

#include "Class/Model/CarImagePathResolver.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>

namespace tolvane::app {
namespace {

constexpr const char* kListKey = "CarRecords";

using Member = std::string CarRecord::*;
struct Field {
    const char* key;
    Member member;
};
// QJsonObject writes its members in key order, which is also the order of the fields.
constexpr std::array<Field, 5> kFields = {{
    {"CarID", &CarRecord::CarID},
    {"CarImagePath", &CarRecord::CarImagePath},
    {"CarName", &CarRecord::CarName},
    {"CreateDate", &CarRecord::CreateDate},
    {"UpdateDate", &CarRecord::UpdateDate},
}};

// Where the last record of the list that closes before `limit` ends: the records before a cut are
// whole, whatever the cut left of the rest.
std::optional<size_t> endOfLastWholeRecord(std::string_view json, size_t limit)
{
    // Depth 1 is the list's object, 2 its array, 3 a record.
    constexpr int kRecordDepth = 3;
    std::optional<size_t> end;
    int depth = 0;
    bool inText = false;
    for (size_t at = 0; at < std::min(limit, json.size()); ++at) {
        const char c = json[at];
        if (inText) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inText = false;
            continue;
        }
        if (c == '"')
            inText = true;
        else if (c == '{' || c == '[')
            ++depth;
        else if ((c == '}' || c == ']') && depth-- == kRecordDepth && c == '}')
            end = at + 1;
    }
    return end;
}

CarRecordListReading readRecords(const QJsonArray& records)
{
    CarRecordListReading reading;
    reading.readable = CarRecordList{};
    auto skip = [&](qsizetype index, const std::string& why) {
        if (reading.unreadableRecords++ == 0)
            reading.reason = "record " + std::to_string(index) + " " + why;
    };
    for (qsizetype index = 0; index < records.size(); ++index) {
        if (!records[index].isObject()) {
            skip(index, "is no object");
            continue;
        }
        const QJsonObject object = records[index].toObject();
        CarRecord record;
        const Field* missing = nullptr;
        for (const Field& field : kFields) {
            const QJsonValue value = object.value(field.key);
            if (!value.isString()) {
                missing = &field;
                break;
            }
            record.*field.member = value.toString().toStdString();
        }
        if (missing)
            skip(index, "has no text \"" + std::string(missing->key) + "\"");
        else if (!record.CarImagePath.empty() && !CarImagePathResolver("/").fileFor(record.CarImagePath))
            skip(index, "has a picture path outside the documents folder");
        else
            reading.readable->CarRecords.push_back(std::move(record));
    }
    return reading;
}

// The records of a whole text; none when it is no list.
CarRecordListReading readWhole(std::string_view json, QJsonParseError& error)
{
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(json.data(), static_cast<qsizetype>(json.size())), &error);
    if (error.error != QJsonParseError::NoError)
        return {.readable = std::nullopt,
                .reason = "not JSON: " + error.errorString().toStdString() + " at offset " + std::to_string(error.offset)};
    if (!document.isObject() || !document.object().value(kListKey).isArray())
        return {.readable = std::nullopt, .reason = "no \"CarRecords\" array"};
    return readRecords(document.object().value(kListKey).toArray());
}

} // namespace

CarRecordListReading CarRecordList::read(std::string_view json)
{
    QJsonParseError error{};
    CarRecordListReading reading = readWhole(json, error);
    if (error.error == QJsonParseError::NoError)
        return reading;
    // A text cut short (a write that did not finish) still holds the records before the cut.
    const auto end = endOfLastWholeRecord(json, static_cast<size_t>(std::max(error.offset, 0)));
    if (!end)
        return reading;
    QJsonParseError ignored{};
    CarRecordListReading beforeCut = readWhole(std::string(json.substr(0, *end)) + "]}", ignored);
    if (!beforeCut.readable)
        return reading;
    // What follows the cut counts as one record that does not read.
    if (beforeCut.unreadableRecords++ == 0)
        beforeCut.reason = reading.reason;
    return beforeCut;
}

std::optional<CarRecordList> CarRecordList::decode(std::string_view json, std::string* reason)
{
    CarRecordListReading reading = read(json);
    if (reason)
        *reason = reading.reason;
    if (!reading.isComplete())
        return std::nullopt;
    return std::move(reading.readable);
}

std::string CarRecordList::encode() const
{
    QJsonArray records;
    for (const CarRecord& record : CarRecords) {
        QJsonObject object;
        for (const Field& field : kFields)
            object.insert(field.key, QString::fromStdString(record.*field.member));
        records.append(object);
    }
    QJsonObject list;
    list.insert(kListKey, records);
    return QJsonDocument(list).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace tolvane::app
