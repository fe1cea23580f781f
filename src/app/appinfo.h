#pragma once

#include <QColor>

// Fixed facts about the desktop program that more than one window needs.
namespace AppInfo {

// Where the "Форум" link leads. The only place the address is written.
inline constexpr char forumAddress[] = "https://github.com/heatfuel/heatfuel/discussions";

// Caption of the main window.
inline constexpr char16_t mainCaption[] = u"Расчет годовой потребности в тепле и топливе";

// Colours shared by the windows.
inline const QColor navy{0, 0, 128};
inline const QColor selectionListBlue{166, 202, 240};

} // namespace AppInfo
