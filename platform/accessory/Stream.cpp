/*
 * Provides the shared lifecycle of accessory streams. status_ moves from notOpen to open and then
 * on to atEnd, error or closed. A stream must be both opened and scheduled on a run loop before
 * openCompleted is posted there, and only after that event does start() watch for readiness.
 * Events reach a delegate that is held only weakly, always on the scheduled loop. A process-wide
 * registry ties each scheduled stream to its loop so that closeAllScheduledOn can close everything
 * a stopping loop still carries.
 */
#include "accessory/Stream.h"

#include "foundation/RunLoop.h"
#include "foundation/WhileAlive.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace accessory {
namespace {

// The streams scheduled on each loop, so that a loop that stops can close what it still carries.
struct ScheduledStream {
    const foundation::RunLoop* loop;
    std::weak_ptr<Stream> stream;
};

std::mutex registryMutex;
std::vector<ScheduledStream>& registry()
{
    // Never destroyed: a stream kept by another static object forgets itself here as the process ends.
    static auto* streams = new std::vector<ScheduledStream>;
    return *streams;
}

// Besides this stream's own entries, any entries whose streams have already died are removed too.
void forget(const Stream* stream)
{
    std::lock_guard lock(registryMutex);
    std::erase_if(registry(), [stream](const ScheduledStream& entry) {
        auto scheduled = entry.stream.lock();
        return !scheduled || scheduled.get() == stream;
    });
}

} // namespace

Stream::Stream(Direction direction) : direction_(direction) {}

Stream::~Stream()
{
    // During destruction the stream's weak pointers have already expired, so its entries are
    // dropped by the expired check rather than by the pointer match.
    forget(this);
}

void Stream::setDelegate(const std::shared_ptr<StreamDelegate>& delegate)
{
    std::lock_guard lock(mutex_);
    delegate_ = delegate;
}

void Stream::clearDelegate()
{
    std::lock_guard lock(mutex_);
    delegate_.reset();
}

bool Stream::hasDelegate() const
{
    std::lock_guard lock(mutex_);
    return !delegate_.expired();
}

std::optional<std::string> Stream::streamError() const
{
    std::lock_guard lock(mutex_);
    return error_;
}

std::shared_ptr<foundation::RunLoop> Stream::scheduledLoop() const
{
    std::lock_guard lock(mutex_);
    return loop_.lock();
}

void Stream::schedule(foundation::RunLoop& loop)
{
    {
        std::lock_guard lock(mutex_);
        loop_ = loop.weak_from_this();
    }
    {
        std::lock_guard lock(registryMutex);
        registry().push_back({&loop, weak_from_this()});
    }
    // schedule and open may come in either order; whichever of the two comes second posts the
    // opening, and a stream that already announced it just starts again on the new loop.
    if (openAnnounced_)
        startIfReady();
    else
        announceOpenIfReady();
}

void Stream::removeFromRunLoop(foundation::RunLoop& loop)
{
    {
        std::lock_guard lock(mutex_);
        // A call naming a loop other than the one the stream is on is ignored.
        if (loop_.lock().get() != &loop)
            return;
        loop_.reset();
    }
    forget(this);
    if (std::exchange(started_, false))
        stop();
}

void Stream::open()
{
    auto expected = StreamStatus::notOpen;
    // Only the first open from notOpen counts; a repeated open, or an open after close, does
    // nothing.
    if (!status_.compare_exchange_strong(expected, StreamStatus::open))
        return;
    announceOpenIfReady();
}

void Stream::announceOpenIfReady()
{
    auto loop = scheduledLoop();
    if (openAnnounced_ || !loop || status() != StreamStatus::open)
        return;
    openAnnounced_ = true;
    // Readiness is watched only once the opening was reported, so that it is always reported first.
    loop->post(foundation::whileAlive(this, [](Stream& self) {
        self.deliver(StreamEvent::openCompleted);
        self.startIfReady();
    }));
}

void Stream::startIfReady()
{
    // start() runs at most once per scheduling, only while the stream is open, and is undone by
    // stop() in removeFromRunLoop or closeHere.
    if (started_ || status() != StreamStatus::open)
        return;
    if (auto loop = scheduledLoop()) {
        started_ = true;
        start(*loop);
    }
}

void Stream::close()
{
    auto loop = scheduledLoop();
    // A close from another thread is posted to the stream's loop, and the captured shared pointer
    // keeps the stream alive until it runs there.
    if (loop && !loop->isCurrent()) {
        loop->post([self = shared_from_this()] { self->closeHere(); });
        return;
    }
    closeHere();
}

void Stream::closeHere()
{
    // The exchange makes the closing steps run once even when close is called several times.
    if (status_.exchange(StreamStatus::closed) == StreamStatus::closed)
        return;
    if (std::exchange(started_, false))
        stop();
    release();
    forget(this);
}

void Stream::closeAllScheduledOn(foundation::RunLoop& loop)
{
    // Streams are gathered under the lock and closed after it is released, because closeHere and
    // removeFromRunLoop both take registryMutex again through forget.
    std::vector<std::shared_ptr<Stream>> streams;
    {
        std::lock_guard lock(registryMutex);
        for (const auto& entry : registry())
            if (entry.loop == &loop)
                if (auto stream = entry.stream.lock())
                    streams.push_back(std::move(stream));
    }
    for (const auto& stream : streams) {
        // The delegate is cleared first, so events already posted for this stream reach nobody.
        stream->clearDelegate();
        stream->closeHere();
        stream->removeFromRunLoop(loop);
    }
}

void Stream::deliver(StreamEvent event)
{
    // Events that were posted before a close are dropped once they run.
    if (status() == StreamStatus::closed)
        return;
    std::shared_ptr<StreamDelegate> delegate;
    {
        std::lock_guard lock(mutex_);
        delegate = delegate_.lock();
    }
    // The delegate is called without mutex_ held, so it may call back into the stream.
    if (delegate)
        delegate->stream(*this, event);
}

void Stream::post(StreamEvent event)
{
    if (auto loop = scheduledLoop())
        loop->post(foundation::whileAlive(this, [event](Stream& self) { self.deliver(event); }));
}

void Stream::fail(std::string description)
{
    {
        std::lock_guard lock(mutex_);
        error_ = std::move(description);
    }
    // If the stream was already closed, it stays closed and no event is posted. Otherwise
    // errorOccurred is posted on the first failure only, while the latest description is always
    // kept.
    const auto previous = status_.exchange(StreamStatus::error);
    if (previous == StreamStatus::closed) {
        status_.store(StreamStatus::closed);
        return;
    }
    if (previous != StreamStatus::error)
        post(StreamEvent::errorOccurred);
}

void Stream::reachEnd()
{
    auto expected = StreamStatus::open;
    // The end is reported only from open; a stream in error or closed stays as it is.
    if (status_.compare_exchange_strong(expected, StreamStatus::atEnd))
        post(StreamEvent::endEncountered);
}

} // namespace accessory
