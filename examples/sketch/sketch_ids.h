// The resources of the sketch example. The resource script includes this file too.
#pragma once

/// The main frame's menu, accelerators, title and tool bar.
#define IdMainFrame 128
/// The sketch template: its document string, and the menu and accelerators of its windows.
#define IdSketch 129

#define IdPenWidth 32771
#define IdClear 32772
#define IdPrintSetup 32773
#define IdPrintPreview 32774

#define IdPenWidthDialog 200
#define IdPenWidthEdit 1001
