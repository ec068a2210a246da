#include "StoppedReader.h"

#include "foundation/Clock.h"
#include "foundation/Console.h"
#include "foundation/QtRunLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <string>

namespace {

// The program's own main loop, on Qt's event loop, hears the reader read again: what waited and the
// count of what was dropped come with no further line written.
TEST(ConsoleThreadingTest, TheProgramsMainLoopSendsWhatWaitedOnceTheReaderReadsAgain)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    foundation::SystemClock clock;
    foundation::QtRunLoop mainLoop("main", clock, QThread::currentThread());
    foundation::RunLoop::setMain(&mainLoop);
    {
        StoppedReader reader;
        foundation::Console console(reader.writeEnd(), 8);
        console.write("one\ntwo\nthree\n");
        QCoreApplication::processEvents();
        EXPECT_EQ(reader.drain(), std::string(reader.capacity(), '.'));

        const std::string expected = "one\ntwo\n1 line was dropped here while the console was not reading.\n";
        std::string shown;
        // A bound on real time only so that a console that never hears of it fails instead of hanging.
        for (const QDeadlineTimer deadline(20000); shown.size() < expected.size() && !deadline.hasExpired();) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            shown += reader.drain();
        }
        EXPECT_EQ(shown, expected);
    }
    foundation::RunLoop::setMain(nullptr);
}

} // namespace
