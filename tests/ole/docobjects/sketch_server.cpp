#include "sketch_server.h"

namespace Test {

YEX_MESSAGE_MAP(CSketchView, On::Command<&CSketchView::OnClear>(IdSketchClear))
YEX_OLE_COMMAND_MAP(CSketchView, OleCmd::Map(OLECMDID_CLEARSELECTION, IdSketchClear))

} // namespace Test

namespace {

class CSketchApp : public Ryk::CWinApp {
public:
    CSketchApp() : CWinApp(L"Sketch") {}
};

CSketchApp application;

} // namespace
