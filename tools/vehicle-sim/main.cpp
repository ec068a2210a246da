// The simulated vehicle unit: listens as an accessory of the local-socket backend and answers the
// phone like a car. See --help.

#include "vehicle-sim/CommandLine.h"
#include "vehicle-sim/VehicleUnit.h"

#include "accessory/AccessoryProtocol.h"
#include "accessory/LocalSocketAccessoryManager.h"
#include "foundation/Clock.h"
#include "foundation/QtRunLoop.h"

#include <QCoreApplication>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <string>

#include <sys/signalfd.h>
#include <unistd.h>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The folder and the protocol come from the program's own variables, refused as it refuses them.
    for (const auto* setting : {&accessory::LocalSocketAccessoryManager::directorySetting(), &accessory::protocolSetting()})
        if (const auto refusal = setting->refusal()) {
            std::fprintf(stderr, "vehicle-sim: %s\n", refusal->c_str());
            return 2;
        }
    vehiclesim::StartRequest request;
    request.options.directory = accessory::LocalSocketAccessoryManager::defaultDirectory();
    request.options.protocolString = accessory::defaultProtocolString();
    // A mistyped option gets its reason alone, where it is seen, not buried under the usage.
    if (const auto refusal = vehiclesim::readArguments({argv + 1, argv + argc}, request)) {
        std::fprintf(stderr, "vehicle-sim: %s (\"%s --help\" lists the options)\n", refusal->c_str(), argv[0]);
        return 2;
    }
    if (request.help) {
        std::fputs(vehiclesim::usage(), stdout);
        return 0;
    }
    auto& options = request.options;

    foundation::SystemClock clock;
    auto loop = std::make_shared<foundation::QtRunLoop>("main", clock, QThread::currentThread());
    foundation::RunLoop::setMain(loop.get());
    const double start = clock.now();
    options.log = [&](const std::string& line) {
        if (request.quiet && (line.starts_with("tx ") || line.starts_with("rx ")))
            return;
        std::printf("[%9.3f] %s\n", clock.now() - start, line.c_str());
        std::fflush(stdout);
    };
    vehiclesim::VehicleUnit unit(*loop, options);

    auto run = [&](const std::string& command) {
        const auto reply = vehiclesim::runCommand(unit, command);
        if (!reply)
            app.quit();
        else if (!reply->empty())
            options.log("command '" + command + "': " + *reply);
    };
    for (const auto& entry : request.scheduled)
        loop->scheduleTimer(entry.seconds, false, [&run, command = entry.command](foundation::Timer&) { run(command); });

    // Commands from standard input, a line at a time; its end changes nothing.
    std::string line;
    foundation::FdWatchRef input;
    input = loop->watchFd(STDIN_FILENO, foundation::FdCondition::readable, [&] {
        char buffer[256];
        const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (count <= 0) {
            input->cancel();
            return;
        }
        line.append(buffer, static_cast<size_t>(count));
        for (size_t newline; (newline = line.find('\n')) != std::string::npos; line.erase(0, newline + 1))
            run(line.substr(0, newline));
    });

    // SIGINT and SIGTERM end the loop, so the socket files are removed on the way out.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigprocmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signalFd = ::signalfd(-1, &stopSignals, SFD_NONBLOCK | SFD_CLOEXEC);
    auto stop = loop->watchFd(signalFd, foundation::FdCondition::readable, [&] { app.quit(); });

    const int status = app.exec();
    stop->cancel();
    input->cancel();
    ::close(signalFd);
    return status;
}
