// The resources of the sketch example. The resource script includes this file too.
#pragma once

/// The main frame's menu, accelerators, title and tool bar.
#define IdMainFrame 128
/// The sketch template: its document string, and the menu and accelerators of its windows.
#define IdSketch 129
/// The menu and accelerators of a sketch that a container embeds, in a window of its own.
#define IdSketchEmbedded 130
/// The menu groups and accelerators that a sketch brings into a container in place.
#define IdSketchInPlace 131

#define IdPenWidth 32771
#define IdClear 32772
#define IdPrintSetup 32773
#define IdPrintPreview 32774

#define IdPenWidthDialog 200
#define IdPenWidthEdit 1001
