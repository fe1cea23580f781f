#pragma once

// The pictures a window shows before its first paint, at the sizes it shows them at a device pixel
// ratio of 1: the program icon at every size it offers (a window system that takes the icon with
// the window asks for all of them) and the toolbar's pictures at rest and pointed at. The build
// renders these from their drawings into the program (prerendered.h), so start-up neither parses
// nor rasterises a drawing; every other size and ratio is rendered from the drawing when asked for.
namespace PrerenderList {

struct Picture
{
    const char *name;     // file name under resources/pictures without ".svg"
    int sides[5];         // square sizes in pixels; unused places are 0
};

inline constexpr Picture pictures[] = {
    {"heatfuel", {16, 24, 32, 48, 64}},
    {"save", {32, 48}},
    {"open", {32, 48}},
    {"new", {32, 48}},
    {"wand", {32, 48}},
    {"help", {32, 48}},
};

} // namespace PrerenderList
