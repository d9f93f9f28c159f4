#include "view_classes.h"

namespace Test {

YEX_MESSAGE_MAP(CNoteView, On::Command<&CNoteView::OnProbe>(IdProbe))

void CNoteView::OnDraw(Ryk::CDC* /*dc*/) {}

BOOL CNoteView::OnProbe()
{
    return RecordProbe("view");
}

YEX_MESSAGE_MAP(CSheetChild, On::Command<&CSheetChild::OnProbe>(IdProbe))

BOOL CSheetChild::OnProbe()
{
    return RecordProbe("child frame");
}

} // namespace Test
