// The resources of the notes example. The resource script includes this file too.
#pragma once

/// The frame's menu, accelerators, title, document string and tool bar.
#define IdMainFrame 128
/// The format bar's buttons.
#define IdFormatBar 129

#define IdCharBold 32771
#define IdCharItalic 32772
#define IdCharUnderline 32773
#define IdParaLeft 32774
#define IdParaCenter 32775
#define IdParaRight 32776
#define IdBullet 32777
