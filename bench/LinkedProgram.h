#pragma once

// The program linked to the simulated unit as a user runs it, on the X display in DISPLAY at a scale
// (QT_SCALE_FACTOR): a later start, the car registered, walked by X pointer events through the terms
// of use, the touch test and the plan to the operating screen, where the unit's frames come every
// send cycle through the program's own receive path. The unit lets the car move for as long as the
// bench holds.

#include "EndToEndRig.h"
#include "support/RegisteredUnit.h"


#include <optional>
#include <string>
#include <utility>

class LinkedProgram {
public:
    // Started, not yet walked; the folders live as long as the program. The driver is given pixels:
    // the bench turns the window's points into them itself.
    LinkedProgram(QString path, int scale)
        : path_(std::move(path)), scale_(scale), window_(QString::fromLocal8Bit(qgetenv("DISPLAY")), 1)
    {
    }

    // Walks to the operating screen with the slider at rest; why it could not, if it could not.
    std::optional<std::string> walkToTheOperatingScreen()
    {
        if (!folder_.isValid())
            return "no temporary folder";
        testing_support::registerTheUnit(dataFolder());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("QT_SCALE_FACTOR", QString::number(scale_));
        environment.insert("TOLVANE_DATA_DIR", dataFolder());
        environment.insert("TOLVANE_ACCESSORY_DIR", folder_.filePath("accessories"));
        environment.insert("XDG_RUNTIME_DIR", folder_.path());
        environment.insert("TOLVANE_NMEA_LOG", TOLVANE_NMEA_DRIVE);
        environment.insert("TOLVANE_LOCATION_AUTHORIZATION", "authorizedWhenInUse");
        unit_.emplace(TOLVANE_VEHICLE_SIM, QStringList{"--dir", folder_.filePath("accessories"), "--drive", "600"},
                      environment, folder_.filePath("unit.log"));
        if (!unit_->waitForLine(QRegularExpression("unit VIN0001 ready")))
            return "the unit did not start";
        program_.emplace(path_, QStringList{}, environment, folder_.filePath("program.log"));
        if (!window_.findWindow("Tolvane Control"))
            return "no window";
        if (!tap("disclaimer", {230, 674}, buttonBlue))
            return "no terms of use";
        if (!reached("touchPreConfirmation") || !window_.waitForColour(at(195), at(628), touchBoxGrey) ||
            !window_.waitForStill(inPixels(QRect(135, 570, 117, 117))))
            return "no touch test";
        scratchTheTouchBox();
        if (!tap("activation", {100, 696}, buttonBlue))
            return "no start button";
        if (!tap("planConfirmation", {165, 766}, buttonBlue))
            return "no plan";
        if (!reached("operating") || !window_.waitForColour(at(175), at(771), buttonBlue) ||
            !window_.waitForStill(inPixels(QRect(0, 767, 390, 8))))
            return "no operating screen";
        return std::nullopt;
    }

    // The finger on the knob, pushed up onto the marked area and kept there, until the unit reads
    // held frames.
    bool holdSlider()
    {
        window_.press(at(195), at(771));
        for (const int y : {740, 700, 660, 630})
            window_.moveTo(at(195), at(y));
        return unit_->waitForLine(heldFrame).has_value();
    }

    // Whether the unit read a frame without the held point since the slider was held.
    bool holdEnded() { return unit_->waitForLine(releasedFrame, 0).has_value(); }

    void letGo() const { window_.release(); }

    pid_t processId() const { return static_cast<pid_t>(program_->processId()); }

    // A command typed into the unit's terminal.
    void tellUnit(const QString& command) { unit_->write(command); }
    // The unit's lines so far.
    const QStringList& unitLines() { return unit_->lines(); }
    // A halt's pop-up, the one with a button, is on show now.
    bool showsHaltPopup() const { return window_.waitForColour(at(84), at(340), popupGrey, 2, 0); }

private:
    inline static const QColor buttonBlue{0x2f, 0x7d, 0xf6};
    inline static const QColor touchBoxGrey{0x8a, 0x94, 0xa6};
    inline static const QColor popupGrey{0xf2, 0xf2, 0xf2};
    inline static const QRegularExpression heldFrame{"rx operation act=on btn=\\w+ (?!x=0 y=0 )x=\\d+ y=\\d+ "};
    inline static const QRegularExpression releasedFrame{"rx operation act=\\w+ btn=\\w+ x=0 y=0 "};

    int at(int points) const { return points * scale_; }
    QRect inPixels(const QRect& points) const
    {
        return {at(points.x()), at(points.y()), at(points.width()), at(points.height())};
    }

    QString dataFolder() const { return folder_.filePath("data"); }


    // The router's line for the screen shown.
    bool reached(const QString& screen)
    {
        return program_->waitForLine(QRegularExpression("迁移到了" + screen + "($|，)")).has_value();
    }

    // Taps once the screen has come to rest where the tap goes.
    bool tap(const QString& screen, QPoint point, QColor colour)
    {
        if (!reached(screen) || !window_.waitForColour(at(point.x()), at(point.y()), colour) ||
            !window_.waitForStill(inPixels(QRect(0, point.y() - 4, 390, 8))))
            return false;
        window_.click(at(point.x()), at(point.y()));
        return true;
    }

    void scratchTheTouchBox() const
    {
        window_.press(at(140), at(575));
        for (int y = 585; y <= 675; y += 30)
            for (int x = 150; x <= 240; x += 30)
                window_.moveTo(at(x), at(y));
        window_.release();
    }

    QString path_;
    int scale_;
    QTemporaryDir folder_;
    standalone::WindowDriver window_;
    std::optional<standalone::WatchedProcess> unit_;
    std::optional<standalone::WatchedProcess> program_;
};
