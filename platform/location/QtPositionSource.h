#pragma once

#include "foundation/LoopChecker.h"
#include "location/IPositionSource.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QGeoPositionInfoSource;

namespace location {

// Fixes from Qt Positioning: an NMEA log replayed at the pace of its time stamps, or a provider
// plugin of the desktop ("geoclue2"). A source that cannot be made or opened is unavailable. The
// log is read whole at once, and only from a regular file of up to 16 MiB (a FIFO or a device would
// hold the main loop up). A log that is refused, or holds no fix, is named in the system log with
// the reason. Made and called on the main loop.
class QtPositionSource final : public IPositionSource {
public:
    static std::shared_ptr<QtPositionSource> nmeaReplay(const std::string& path);
    static std::shared_ptr<QtPositionSource> provider(const std::string& name);
    ~QtPositionSource() override;

    bool isAvailable() const override { return !source_.isNull(); }
    void requestUpdate(Completion completion) override;

private:
    explicit QtPositionSource(QGeoPositionInfoSource* source);
    void answerAll(const Answer& answer);

    // Owned by the application object when there is one, so it goes before Qt does at exit.
    QPointer<QGeoPositionInfoSource> source_;
    // Every request waiting for the next fix; one fix answers them all.
    std::vector<Completion> waiting_;
    foundation::LoopChecker loopChecker_ = foundation::LoopChecker::mainLoop();
};

} // namespace location
