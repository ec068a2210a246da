// Opens the operation history on 150 listed runs with 150 and with 10 000 runs stored: the fetch
// from the history store, the view model, the screen's load and appearance, the cells, the layout
// and the first 1x render of the 390 x 844 window. Beside it, in the same run, a bare Qt list of the
// same rows: the newest 150 by SQL (ORDER BY ... LIMIT), and only the rows that fit converted and
// drawn with QPainter. Each side is also opened cold: once in a fresh process of its own, the two
// sides in turn and repeated, with the program's set-up (the GUI application, the store open) made
// before the clock starts. Printed at the end: each opening against the bare list, the cost of
// 10 000 stored rows against 150, and the cold openings. Aims: within 3x the bare list warm, within
// 1.5x cold, and flat from 150 to 10 000 stored rows.

#include "application/ScreenFramework/ScreenFrameworkFakes.h"

#include "Class/Model/CarRecordStore.h"
#include "Class/Model/DataController.h"
#include "Class/Run/RunEnd.h"
#include "Class/Run/RunProgress.h"
#include "Class/SharedObject/ProgramRunHost.h"
#include "Class/UI/Base/View/BaseUINavigationController.h"
#include "Class/UI/OperationHistory/View/OperationHistoryViewController.h"
#include "Class/UI/OperationHistory/ViewModel/OperationHistoryViewModel.h"

#include "InterleavedRuns.h"
#include "QuietProgramLog.h"
#include "foundation/Locale.h"
#include "foundation/VirtualTime.h"
#include "ui/GuiRuntime.h"
#include "ui/LayerRenderer.h"
#include "ui/Window.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using namespace screen_testing;
using namespace std::chrono;

constexpr int LISTED = 150;
constexpr int FEW_STORED = 150;
constexpr int MANY_STORED = 10000;

// A history store holding `stored` runs, one a day, the newest last; written in one transaction
// beside the store, since 10 000 single commits would take minutes.
struct History {
    QTemporaryDir folder;
    foundation::VirtualTime time;
    std::shared_ptr<DataController> store;

    explicit History(int stored)
    {
        time.mainLoop();
        DataController{folder.path().toStdString(), time};
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-fill"));
            db.setDatabaseName(folder.path() + "/TolvaneControl.sqlite");
            db.open();
            db.transaction();
            QSqlQuery insert(db);
            insert.prepare(QStringLiteral("INSERT INTO TolvaneControlHistory (id, launchDate, closeDate, deviceId, carName, "
                                          "eventCode, sdkVersion, timeZone) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
            const auto first = sys_days{2026y / 1 / 1} - days{stored};
            for (int run = 0; run < stored; ++run) {
                const auto launch = duration_cast<microseconds>((first + days{run} + hours{9}).time_since_epoch()).count();
                insert.addBindValue(QStringLiteral("00000000-0000-4000-8000-%1").arg(run, 12, 10, QLatin1Char('0')));
                insert.addBindValue(static_cast<qint64>(launch));
                insert.addBindValue(static_cast<qint64>(launch + 60'000'000));
                insert.addBindValue(QStringLiteral("VIN0001"));
                insert.addBindValue(QStringLiteral("Family car"));
                insert.addBindValue(run % 3 == 0 ? QStringLiteral("E006") : QStringLiteral("N001"));
                insert.addBindValue(QStringLiteral("1.0.0"));
                insert.addBindValue(QStringLiteral("Asia/Tokyo"));
                insert.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
        store = std::make_shared<DataController>(folder.path().toStdString(), time);
    }
};

BaseViewModelInjection injection()
{
    auto router = std::make_shared<RecordingTransitionManager>();
    auto sdkModel = std::make_shared<RecordingSdkModel>();
    auto runProgress = std::make_shared<RunProgress>();
    return {.transitionManager = router, .displayData = std::make_shared<FakeDisplayData>(),
            .cautionData = std::make_shared<FakeCautionData>(), .userOperationModel = std::make_shared<RecordingUserOperationModel>(),
            .sdkModel = sdkModel, .displayModel = std::make_shared<RecordingDisplayModel>(), .runProgress = runProgress,
            .runEnd = std::make_shared<RunEnd>(runProgress, router, sdkModel, std::make_shared<ProgramRunHost>(router))};
}

// The history screen in a phone-sized window, laid out and drawn once.
struct OpenedHistory {
    std::shared_ptr<OperationHistoryViewModel> viewModel;
    std::shared_ptr<ui::Window> window;

    OpenedHistory(const std::shared_ptr<DataController>& store, const foundation::VirtualTime& time)
        : viewModel(std::make_shared<OperationHistoryViewModel>(injection(), store))
        , window(std::make_shared<ui::Window>(ui::Rect{0, 0, 390, 844}))
    {
        auto screen = std::make_shared<OperationHistoryViewController>();
        screen->viewModel = viewModel;
        screen->baseViewModel = viewModel;
        window->setRootViewController(std::make_shared<BaseUINavigationController>(screen));
        window->makeKeyAndVisible();
        window->layoutIfNeeded();
        benchmark::DoNotOptimize(ui::LayerRenderer(time.now()).renderView(*window, 1));
    }
    void close(foundation::VirtualTime& time)
    {
        window->setRootViewController(nullptr);
        time.runUntilIdle();
    }
};

// Each row looks its car up in the registered cars.
void registerCars()
{
    CarRecordStore::shared().saveCarRecords({{.CarID = "VIN0001", .CarName = "Family car"}, {.CarID = "VIN0002", .CarName = "Van"}});
}

void openOnce(History& history, benchmark::State& state)
{
    OpenedHistory opened(history.store, history.time);
    if (opened.viewModel->operationHistoryList()->size() != LISTED)
        state.SkipWithError("not every run is listed");
    opened.close(history.time);
}

void BM_OpenOperationHistory(benchmark::State& state)
{
    History history(static_cast<int>(state.range(0)));
    foundation::Locale::setCurrentIdentifier("en_US");
    registerCars();
    for (auto _ : state)
        openOnce(history, state);
}
BENCHMARK(BM_OpenOperationHistory)->Arg(FEW_STORED)->Arg(MANY_STORED)->Unit(benchmark::kMillisecond);

// What a plain Qt program would do: the newest rows by SQL, then only the rows that fit converted
// and drawn.
void drawBareList(QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.exec(QStringLiteral("SELECT launchDate, closeDate, carName, eventCode FROM TolvaneControlHistory "
                              "ORDER BY launchDate DESC LIMIT %1").arg(LISTED));
    QImage image(390, 844, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    constexpr int rowHeight = 76;
    const auto dateText = [&query](int column) {
        return QDateTime::fromMSecsSinceEpoch(query.value(column).toLongLong() / 1000).toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    };
    for (int top = 0; top < image.height() && query.next(); top += rowHeight) {
        painter.drawText(16, top + 22, query.value(2).toString());
        painter.drawText(16, top + 44, dateText(0));
        painter.drawText(200, top + 44, dateText(1));
        painter.drawText(16, top + 66, query.value(3).toString());
        painter.fillRect(16, top + rowHeight - 1, 374, 1, QColor(198, 198, 200));
    }
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
}

QSqlDatabase openBareDatabase(const QString& folder)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-bare"));
    db.setDatabaseName(folder + "/TolvaneControl.sqlite");
    db.open();
    return db;
}

void BM_BareQtList(benchmark::State& state)
{
    ui::GuiRuntime::ensure();
    History history(static_cast<int>(state.range(0)));
    {
        QSqlDatabase db = openBareDatabase(history.folder.path());
        for (auto _ : state)
            drawBareList(db);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-bare"));
}
BENCHMARK(BM_BareQtList)->Arg(FEW_STORED)->Arg(MANY_STORED)->Unit(benchmark::kMillisecond);

// The cold openings: this program started again on a store made here, told which side to open once.
constexpr std::string_view COLD_SIDE = "--cold-open=";
constexpr int COLD_OPENINGS = 9;

// The milliseconds one side's opening took in a fresh process, or a negative number if it did not say.
double openInFreshProcess(const std::string& command)
{
    FILE* child = ::popen(command.c_str(), "r");
    double milliseconds = -1;
    if (!child)
        return milliseconds;
    if (std::fscanf(child, "%lf", &milliseconds) != 1)
        milliseconds = -1;
    return ::pclose(child) == 0 ? milliseconds : -1;
}

double medianOf(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Each iteration opens the history, then the bare list, each in a process of its own, so that a
// passing load on the machine reaches both sides alike. The medians of each side's openings are
// its counters.
void BM_ColdOpenings(benchmark::State& state)
{
    History history(FEW_STORED);
    const std::string command = std::filesystem::read_symlink("/proc/self/exe").string() + " " + std::string(COLD_SIDE);
    const std::string folder = " '" + history.folder.path().toStdString() + "'";
    std::vector<double> openings;
    std::vector<double> bareLists;
    for (auto _ : state) {
        const double opening = openInFreshProcess(command + "history" + folder);
        const double bareList = openInFreshProcess(command + "bare" + folder);
        if (opening < 0 || bareList < 0) {
            state.SkipWithError("a cold opening did not report its time");
            return;
        }
        openings.push_back(opening);
        bareLists.push_back(bareList);
    }
    state.counters["opening_ms"] = medianOf(openings);
    state.counters["bare_list_ms"] = medianOf(bareLists);
}
// Repeated within its iterations, which already alternate the two sides.
BENCHMARK(BM_ColdOpenings)->Iterations(COLD_OPENINGS)->Repetitions(1)->Unit(benchmark::kMillisecond);

// One side opened in this fresh process on the store in `folder`; prints the milliseconds it took.
int openColdOnce(std::string_view side, const QString& folder)
{
    ui::GuiRuntime::ensure();
    foundation::Locale::setCurrentIdentifier("en_US");
    double milliseconds = 0;
    if (side == "history") {
        foundation::VirtualTime time;
        time.mainLoop();
        registerCars();
        auto store = std::make_shared<DataController>(folder.toStdString(), time);
        const auto start = steady_clock::now();
        OpenedHistory opened(store, time);
        milliseconds = duration<double, std::milli>(steady_clock::now() - start).count();
        opened.close(time);
    } else {
        {
            QSqlDatabase db = openBareDatabase(folder);
            const auto start = steady_clock::now();
            drawBareList(db);
            milliseconds = duration<double, std::milli>(steady_clock::now() - start).count();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-bare"));
    }
    std::printf("%.3f\n", milliseconds);
    return 0;
}

class RatioReporter final : public MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        MedianReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_name.function_name == "BM_ColdOpenings" && !run.error_occurred)
                cold_ = run.counters;
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (int stored : {FEW_STORED, MANY_STORED}) {
            const std::string open = "BM_OpenOperationHistory/" + std::to_string(stored);
            const std::string bare = "BM_BareQtList/" + std::to_string(stored);
            if (has(open) && has(bare))
                std::printf("%d stored: opening %.2f ms, bare list %.2f ms, ratio %.2f\n", stored, median(open),
                            median(bare), median(open) / median(bare));
        }
        const std::string few = "BM_OpenOperationHistory/" + std::to_string(FEW_STORED);
        const std::string many = "BM_OpenOperationHistory/" + std::to_string(MANY_STORED);
        if (has(few) && has(many))
            std::printf("opening with %d stored against %d stored: %.2f\n", MANY_STORED, FEW_STORED, median(many) / median(few));
        if (cold_.contains("opening_ms") && cold_.contains("bare_list_ms"))
            std::printf("cold, in a fresh process, %d alternating openings each: opening %.2f ms, bare list %.2f ms, ratio %.2f\n",
                        COLD_OPENINGS, cold_.at("opening_ms").value, cold_.at("bare_list_ms").value,
                        cold_.at("opening_ms").value / cold_.at("bare_list_ms").value);
    }

private:
    benchmark::UserCounters cold_;
};

} // namespace

int main(int argc, char** argv)
{
    quietTheProgramsLog();
    // The program's folders of this run only.
    static QTemporaryDir folders;
    setenv("TOLVANE_DATA_DIR", (folders.path() + "/data").toUtf8().constData(), 1);
    setenv("TOLVANE_ACCESSORY_DIR", (folders.path() + "/accessories").toUtf8().constData(), 1);
    if (argc == 3 && std::string_view(argv[1]).starts_with(COLD_SIDE))
        return openColdOnce(std::string_view(argv[1]).substr(COLD_SIDE.size()), QString::fromLocal8Bit(argv[2]));
    return runInterleaved<RatioReporter>(argc, argv);
}
