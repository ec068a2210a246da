#include "location/QtPositionSource.h"

#include "foundation/LogText.h"
#include "foundation/RunLoop.h"
#include "foundation/SmallFile.h"
#include "foundation/SystemLog.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGeoCoordinate>
#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QNmeaPositionInfoSource>

namespace location {
namespace {

// Long enough for a replay that starts mid-second; the check that asks keeps a shorter time-out
// of its own.
constexpr int updateTimeoutMs = 10000;
// A day of fixes at one a second; the drive the build writes is a few kilobytes.
constexpr size_t largestNmeaLog = 16 * 1024 * 1024;

LocationError errorFor(QGeoPositionInfoSource::Error error)
{
    switch (error) {
    case QGeoPositionInfoSource::AccessError:
        return {LocationError::Code::denied, "the location service refused access"};
    case QGeoPositionInfoSource::ClosedError:
        return {LocationError::Code::locationUnknown, "the position source closed"};
    case QGeoPositionInfoSource::UpdateTimeoutError:
        return {LocationError::Code::locationUnknown, "no fix in time"};
    case QGeoPositionInfoSource::UnknownSourceError:
    case QGeoPositionInfoSource::NoError:
        break;
    }
    return {LocationError::Code::locationUnknown, "the position source failed"};
}

// The replay of a log, which can also tell whether the log holds a fix before it replays it.
class NmeaLogReplay final : public QNmeaPositionInfoSource {
public:
    NmeaLogReplay() : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode) {}

    // Reads the log as the replay reads it, from the start, until its first fix; the log is then at
    // its start again.
    bool holdsAFix(QIODevice& log)
    {
        char line[1024];
        bool found = false;
        for (qint64 size; !found && (size = log.readLine(line, sizeof line)) > 0;) {
            QGeoPositionInfo info;
            bool hasFix = false;
            found = parsePosInfoFromNmeaData(line, static_cast<int>(size), &info, &hasFix) && hasFix &&
                    info.coordinate().isValid();
        }
        log.seek(0);
        return found;
    }
};

void logReplayFault(const std::string& path, const std::string& fault)
{
    foundation::systemLog().write(foundation::SystemLogType::error, foundation::applicationIdentifier(), "location",
                                  "The NMEA log " + foundation::escapedLogText(path) + " " + fault);
}

} // namespace

std::shared_ptr<QtPositionSource> QtPositionSource::nmeaReplay(const std::string& path)
{
    const foundation::SmallFileRead log = foundation::readSmallRegularFile(path, largestNmeaLog);
    if (!log.contents) {
        logReplayFault(path, log.reason + "; location services count as off.");
        return std::shared_ptr<QtPositionSource>(new QtPositionSource(nullptr));
    }
    auto* source = new NmeaLogReplay;
    // The replay reads the copy in memory, so no read of it can wait.
    auto* replayed = new QBuffer(source);
    replayed->setData(QByteArray(log.contents->data(), static_cast<qsizetype>(log.contents->size())));
    replayed->open(QIODevice::ReadOnly);
    if (!source->holdsAFix(*replayed))
        logReplayFault(path, "holds no fix; every request for the position ends without one.");
    source->setDevice(replayed);
    return std::shared_ptr<QtPositionSource>(new QtPositionSource(source));
}

std::shared_ptr<QtPositionSource> QtPositionSource::provider(const std::string& name)
{
    return std::shared_ptr<QtPositionSource>(new QtPositionSource(QGeoPositionInfoSource::createSource(QString::fromStdString(name), nullptr)));
}

QtPositionSource::QtPositionSource(QGeoPositionInfoSource* source) : source_(source)
{
    loopChecker_.check(typeid(*this));
    if (!source_)
        return;
    if (auto* application = QCoreApplication::instance())
        source_->setParent(application);
    QObject::connect(source_, &QGeoPositionInfoSource::positionUpdated, source_, [this](const QGeoPositionInfo& info) {
        const QGeoCoordinate coordinate = info.coordinate();
        answerAll(std::vector<Location>{{coordinate.latitude(), coordinate.longitude()}});
    });
    QObject::connect(source_, &QGeoPositionInfoSource::errorOccurred, source_,
                     [this](QGeoPositionInfoSource::Error error) { answerAll(errorFor(error)); });
}

QtPositionSource::~QtPositionSource()
{
    delete source_.data();
}

void QtPositionSource::requestUpdate(Completion completion)
{
    loopChecker_.check(typeid(*this));
    if (!source_)
        return;
    const bool alreadyAsked = !waiting_.empty();
    waiting_.push_back(std::move(completion));
    if (!alreadyAsked)
        source_->requestUpdate(updateTimeoutMs);
}

void QtPositionSource::answerAll(const Answer& answer)
{
    loopChecker_.check(typeid(*this));
    auto waiting = std::move(waiting_);
    waiting_.clear();
    // Qt may signal inside requestUpdate(); answers always come on a later turn.
    for (auto& completion : waiting)
        foundation::RunLoop::main().post([completion = std::move(completion), answer] { completion(answer); });
}

} // namespace location
