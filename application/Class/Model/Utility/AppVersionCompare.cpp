/*
 * Asks the store's lookup service for the published version of this application's identifier,
 * compares it with the installed short version and reports latest, old or error. The caller is
 * blocked until the completion has run, and waits at most `WAIT_LIMIT` unless the network handler
 * is already running it. An atomic claim decides whether the handler or the timed-out caller runs
 * the completion. Versions compare in natural order, with digit runs compared by value.
 */
#include "Class/Model/Utility/AppVersionCompare.h"

#include "Class/Model/Utility/LogManager.h"

#include "foundation/Bundle.h"
#include "foundation/Semaphore.h"
#include "foundation/SystemLog.h"
#include "network/URLSession.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <atomic>
#include <compare>
#include <memory>
#include <source_location>
#include <string_view>
#include <utility>
#include <variant>

namespace tolvane::app {
namespace {

using Type = AppVersionCompare::AppVersionCompareType;

constexpr std::string_view kFunction = "toAppStoreVersion(completion:)";

void logLine(const std::string& message, LogLevel level,
             std::source_location location = std::source_location::current())
{
    LogManager::print(message, level, {.function = kFunction}, location);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Returns the longest run of digits that starts at `from`; it is empty when `text[from]` is not a
// digit.
std::string_view digitRun(std::string_view text, size_t from)
{
    size_t end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.substr(from, end - from);
}

// Runs of digits compare by their value, everything else character by character; of two strings
// where one begins the other, the shorter is the smaller. No component is padded.
std::strong_ordering compareNumerically(std::string_view a, std::string_view b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            const std::string_view runA = digitRun(a, i);
            const std::string_view runB = digitRun(b, j);
            i += runA.size();
            j += runB.size();
            // Leading zeros are stripped, and an all-zero run becomes empty, so "007" equals "7"
            // and "0" equals "00". A longer value is larger, and equal lengths compare digit by
            // digit. For example, "1.10" against "1.9" reaches "10" against "9", and the size 2
            // beats the size 1, so "1.10" is greater.
            const std::string_view valueA = runA.substr(std::min(runA.find_first_not_of('0'), runA.size()));
            const std::string_view valueB = runB.substr(std::min(runB.find_first_not_of('0'), runB.size()));
            if (valueA.size() != valueB.size())
                return valueA.size() <=> valueB.size();
            if (const int order = valueA.compare(valueB); order != 0)
                return order <=> 0;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) <=> static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // A bool ordering: the side with characters left is greater. For example, "1.2" is less than
    // "1.2.0".
    return (i < a.size()) <=> (j < b.size());
}

Type compareWithStore(const network::URLResult& result)
{
    if (!result.data) {
        logLine("Failed to get response data from app store.", LogLevel::error);
        return Type::error;
    }
    // Copies the response bytes into Qt's buffer for parsing.
    const QByteArray body(reinterpret_cast<const char*>(result.data->data()), static_cast<qsizetype>(result.data->size()));
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(body, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        logLine("Unexpected exception occurred.", LogLevel::error);
        return Type::error;
    }
    // A missing "results" key or an empty array leaves `version` undefined, which the check below
    // turns into an error. `object()` of a non-object document is empty.
    const QJsonArray results = document.object().value("results").toArray();
    const QJsonValue version = results.isEmpty() ? QJsonValue() : results.first().toObject().value("version");
    const std::string installedVersion = foundation::Bundle::main()->shortVersionString();
    if (!document.isObject() || !version.isString() || installedVersion.empty()) {
        logLine("Failed to get InstalledAppVersion or StoreAppVersion.", LogLevel::error);
        return Type::error;
    }
    const std::string storeVersion = version.toString().toStdString();
    logLine("InstalledAppVersion: " + installedVersion + ", StoreAppVersion: " + storeVersion, LogLevel::information);
    // Only a strictly newer store version means old. Equal versions, or an installed version ahead
    // of the store, count as latest.
    return compareNumerically(storeVersion, installedVersion) > 0 ? Type::old : Type::latest;
}

// None for a value the start refused, which an embedding host may have let pass: nothing is asked.
std::optional<std::string> lookupService()
{
    // A string alternative is the text the start refused. An unset setting falls back to the
    // default service.
    auto setting = AppVersionCompare::lookupServiceSetting().read();
    if (std::holds_alternative<std::string>(setting))
        return std::nullopt;
    return std::get<std::optional<std::string>>(setting).value_or(AppVersionCompare::DEFAULT_LOOKUP_SERVICE);
}

} // namespace

const foundation::EnvironmentSetting<std::optional<std::string>>& AppVersionCompare::lookupServiceSetting()
{
    static const auto setting = foundation::EnvironmentSetting<std::optional<std::string>>::textThat(
        "TOLVANE_APP_STORE_URL", "a URL with a scheme and a host", [](std::string_view text) {
            const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
            return url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty();
        });
    return setting;
}

std::optional<network::URLRequest> AppVersionCompare::lookupRequest(const std::string& bundleId)
{
    // What a URL query may hold unencoded besides letters, digits and "-._~".
    static const QByteArray queryAllowed = "!$&'()*+,/:;=?@";
    // The identifier is percent-encoded before it goes into the query.
    const QByteArray encoded = QByteArray::fromStdString(bundleId).toPercentEncoding(queryAllowed);
    const std::optional<std::string> service = lookupService();
    if (!service)
        return std::nullopt;
    const std::string address = *service + "/lookup?country=jp&bundleId=" + encoded.toStdString();
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // Checked again because the joined address can be invalid even when the service alone was
    // valid.
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return std::nullopt;
    return network::URLRequest{.url = address, .timeoutInterval = REQUEST_TIMEOUT};
}

void AppVersionCompare::toAppStoreVersion(const std::function<void(AppVersionCompareType)>& completion)
{
    const std::string& bundleId = foundation::applicationIdentifier();
    if (bundleId.empty()) {
        logLine("Failed to get bundleIdentifier.", LogLevel::error);
        completion(AppVersionCompareType::error);
        return;
    }
    auto request = lookupRequest(bundleId);
    if (!request) {
        logLine("Failed to get store URL.", LogLevel::error);
        completion(AppVersionCompareType::error);
        return;
    }

    // Whoever claims the answer first runs the completion: the handler, or the caller once its wait
    // is over.
    struct Pending {
        std::atomic<bool> claimed{false};
        foundation::Semaphore answered;
    };
    // Shared, so a handler that runs after the caller has returned still has live state.
    const auto pending = std::make_shared<Pending>();
    network::URLSession::shared().dataTask(std::move(*request), [pending, completion](const network::URLResult& result) {
        // `exchange` returns the old value, so a handler that finds the answer already claimed by
        // a timed-out caller drops its result.
        if (pending->claimed.exchange(true))
            return;
        completion(compareWithStore(result));
        pending->answered.signal();
    });
    // True when the handler signalled within the limit, with the completion already run.
    if (pending->answered.wait(WAIT_LIMIT))
        return;
    // The caller claims the answer on time-out. If the handler had claimed it first but not yet
    // signalled, the caller falls through and waits without a limit.
    if (!pending->claimed.exchange(true)) {
        logLine("Failed to get response data from app store.", LogLevel::error);
        completion(AppVersionCompareType::error);
        return;
    }
    // The handler is running the completion right now.
    pending->answered.wait();
}

} // namespace tolvane::app
