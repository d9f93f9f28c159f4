// The picture and font of the self-drawn mini-frame caption, made once for the process.
#pragma once

#include <corvexwin/core/api.h>

namespace Ryk::MiniFrameCaption {

/// The close box, whose size is also the caption's height. Null until Initialize.
HBITMAP CloseBox();
SIZE CloseBoxSize();
/// Null when no font fits the caption; the caption then has no text.
HFONT Font();

} // namespace Ryk::MiniFrameCaption
