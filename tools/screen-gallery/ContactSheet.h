#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

#include <string>
#include <utility>
#include <vector>

namespace screen_gallery {

// A scene's name as the sheet draws it below its picture: breakable between the words of its
// camel-case parts as well as after its dashes, in the largest font up to the sheet's own size in
// which the whole name fits its box.
struct SceneLabel {
    static constexpr int FLAGS = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;

    QString text;
    QFont font;
    QSize box;
};

SceneLabel sceneLabel(const std::string& name, int columns);

// All scenes side by side in rows of `columns` (six shrinks each picture to a third), each with its
// whole name below it. The sheet's width is the same for any number of columns, so fewer columns
// give larger pictures.
QImage contactSheet(const std::vector<std::pair<std::string, QImage>>& labelledPictures, int columns = 6);

} // namespace screen_gallery
