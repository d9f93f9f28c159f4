/*
 * Exchanges the width with the edit field, then checks it against the limits of a stroke, 1 to 20.
 */
#include "pen_width_dialog.h"

#include "sketch_ids.h"
#include "stroke.h"

CPenWidthDialog::CPenWidthDialog() : CDialog(IdPenWidthDialog) {}

void CPenWidthDialog::DoDataExchange(Ryk::CDataExchange* exchange)
{
    Ryk::DDX_Text(exchange, IdPenWidthEdit, m_nPenWidth);
    Ryk::YexValidateRange(exchange, m_nPenWidth, CStroke::MinPenWidth, CStroke::MaxPenWidth);
}
