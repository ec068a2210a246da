/*
 * Builds the display texts for one operation-history row: the launch date with the car's name, a
 * success or abnormal result, start and end stamps, and the end reason. texts() sets the shared
 * date formatter's locale and the row's time zone once, then switches its template between
 * date-only and date-with-time, so the steps that format depend on their order.
 */
#include "Class/UI/OperationHistory/View/OperationHistoryRowPresenter.h"

#include "Class/Model/EventCode.h"
#include "Class/UI/Base/View/TextLanguages.h"

#include "R.h"

#include "foundation/EnumCases.h"
#include "foundation/Locale.h"

#include <algorithm>

namespace tolvane::app {
namespace {

// Shown when no car record matches the row or the matching record's name is empty.
constexpr const char* NO_CAR_NAME = "-";
constexpr const char* NO_END_DATE = "- ";

std::string endText(EventCode code, const std::vector<std::string>& languages)
{
    namespace text = R::string::localizable;
    // Each reason listed by the event-reason macro gets its own text; None and any value the macro
    // does not list fall to the unexpected-end text.
    switch (code) {
#define TOLVANE_CASE(name, priority) \
    case EventCode::name: \
        return text::OparationHistory_Event_##name(languages);
        TOLVANE_EVENT_REASONS(TOLVANE_CASE)
#undef TOLVANE_CASE
    case EventCode::None: break;
    }
    return text::OparationHistory_UnexpectedEnd(languages);
}

std::string carNameOf(const TolvaneControlHistory& row, const std::vector<CarRecord>& cars)
{
    const auto car = std::find_if(cars.begin(), cars.end(), [&row](const CarRecord& record) { return row.deviceId == record.CarID; });
    return car == cars.end() || car->CarName.empty() ? NO_CAR_NAME : car->CarName;
}

} // namespace

std::string OperationHistoryRowPresenter::formatDate(foundation::Date date)
{
    // The template is set on each call because texts() leaves the formatter on the date-only
    // template.
    dateFormatter_.setLocalizedDateFormatFromTemplate("yMdHm");
    const std::string text = dateFormatter_.string(date);
    const size_t blank = text.find(' ');
    if (blank == std::string::npos)
        return text;
    // Whatever the locale writes after the date, the time is shown on the 24-hour clock.
    return text.substr(0, blank) + " " + dateFormatter_.clockTime(date);
}

OperationHistoryRowPresenter::Texts OperationHistoryRowPresenter::texts(const TolvaneControlHistory& row, const std::vector<CarRecord>& cars)
{
    const auto languages = textLanguages();
    dateFormatter_.setLocale(foundation::Locale::currentIdentifier());
    // A time-zone identifier that does not resolve falls back to the device's current zone.
    dateFormatter_.setTimeZone(foundation::TimeZone::fromIdentifier(row.timeZone).value_or(foundation::TimeZone::current()));
    Texts texts;
    dateFormatter_.setLocalizedDateFormatFromTemplate("yMd");
    // A blank keeps the date and the name apart, which would otherwise run together ("3/5/2026Family car").
    texts.carName = dateFormatter_.string(row.launchDate) + " " + carNameOf(row, cars);
    // Only the raw N001 code counts as success; every other code, None included, reads as
    // abnormal.
    texts.result = row.eventCode == rawValue(EventCode::N001) ? R::string::localizable::OparationHistory_SuccessfulCompletion(languages)
                                                              : R::string::localizable::OparationHistory_AbnormalTermination(languages);
    texts.startDate = formatDate(row.launchDate);
    texts.start = R::string::localizable::OparationHistory_Start(languages) + " " + row.sdkVersion;
    const auto code = foundation::fromRaw<EventCode>(row.eventCode);
    // An end stamp and reason need a close date and a code that parses to something other than
    // None; otherwise the row shows the placeholder date and the unexpected-end text.
    if (row.closeDate && code && *code != EventCode::None) {
        texts.endDate = formatDate(*row.closeDate);
        texts.endEvent = endText(*code, languages);
    } else {
        texts.endDate = NO_END_DATE;
        texts.endEvent = R::string::localizable::OparationHistory_UnexpectedEnd(languages);
    }
    return texts;
}

} // namespace tolvane::app
