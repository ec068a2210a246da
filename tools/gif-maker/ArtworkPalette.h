#pragma once

#include <QColor>

namespace gif_maker {

// The colours every animation shares (application/Resources/ArtworkStyle.md).
inline const QColor NAVY("#1E2A3A");
inline const QColor ACCENT("#2F7DF6");
inline const QColor MUTED("#8A94A6");

} // namespace gif_maker
