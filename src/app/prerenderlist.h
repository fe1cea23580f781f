#pragma once

#include <span>

// The pictures a window shows before its first paint, at the sizes it shows them at a device pixel
// ratio of 1: the program icon at every size it offers (a window system that takes the icon with
// the window asks for all of them), the toolbar's pictures at rest and pointed at, and the undo and
// redo arrows. The build renders these from their drawings into the program (prerendered.h), so
// start-up neither parses nor rasterises a drawing; every other size and ratio is rendered from the
// drawing when asked for.
namespace PrerenderList {

// The sizes the program icon offers (Pictures::programIcon).
inline constexpr int programIconSides[] = {16, 24, 32, 48, 64};
// A toolbar picture at rest and pointed at (PictureButton::normalSide and largeSide).
inline constexpr int toolbarSides[] = {32, 48};
// The undo and redo arrows (MainWindow::historyIconSide).
inline constexpr int historySides[] = {20};

struct Picture
{
    const char *name; // file name under resources/pictures without ".svg"
    std::span<const int> sides;
};

inline constexpr Picture pictures[] = {
    {"heatfuel", programIconSides}, {"save", toolbarSides}, {"open", toolbarSides},
    {"new", toolbarSides},          {"wand", toolbarSides}, {"help", toolbarSides},
    {"undo", historySides},         {"redo", historySides},
};

} // namespace PrerenderList
