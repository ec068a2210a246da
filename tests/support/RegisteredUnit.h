#pragma once

#include <QDir>
#include <QSettings>
#include <QString>

namespace testing_support {

// A later start in `dataFolder`: the simulated unit's car (serial number VIN0001) registered and the
// first-run tutorial seen, as a first run leaves them.
inline void registerTheUnit(const QString& dataFolder)
{
    QDir().mkpath(dataFolder);
    QSettings settings(dataFolder + "/TolvaneControl.ini", QSettings::IniFormat);
    settings.setValue("TolvaneControl_CarRecords",
                      R"({"CarRecords":[{"CarID":"VIN0001","CarImagePath":"","CarName":"Tolvane Vehicle Unit",)"
                      R"("CreateDate":"2026/01/01 00:00:00","UpdateDate":"2026/01/01 00:00:00"}]})");
    settings.setValue("TolvaneControl_shouldShowFirstTutorial", false);
}

} // namespace testing_support
