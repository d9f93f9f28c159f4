#include "dialogs_fixture.h"

#include <cstring>

namespace Test {
CExchangeDialog::CExchangeDialog(UINT templateId) : CDialog(templateId) {}

void CExchangeDialog::DoDataExchange(Ryk::CDataExchange* exchange)
{
    if (m_exchange)
        m_exchange(exchange);
}

std::pair<int, int> CExchangeDialog::Selection(int id) const
{
    DWORD first = 0;
    DWORD end = 0;
    ::SendDlgItemMessageW(m_hWnd, id, EM_GETSEL, reinterpret_cast<WPARAM>(&first),
                          reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(first), static_cast<int>(end)};
}

TemplateBytes& TemplateBytes::Word(WORD value)
{
    m_bytes.push_back(LOBYTE(value));
    m_bytes.push_back(HIBYTE(value));
    return *this;
}

TemplateBytes& TemplateBytes::Dword(DWORD value)
{
    return Word(LOWORD(value)).Word(HIWORD(value));
}

TemplateBytes& TemplateBytes::Text(const wchar_t* text)
{
    for (; *text; ++text)
        Word(*text);
    return Word(0);
}

TemplateBytes& TemplateBytes::Align()
{
    while (m_bytes.size() % 4)
        m_bytes.push_back(0);
    return *this;
}

TemplateBytes TemplateBytes::Plain(DWORD style, WORD items, short x, short y, short width,
                                   short height)
{
    TemplateBytes bytes;
    bytes.Dword(style).Dword(0).Word(items);
    bytes.Word(static_cast<WORD>(x)).Word(static_cast<WORD>(y));
    bytes.Word(static_cast<WORD>(width)).Word(static_cast<WORD>(height));
    return bytes;
}

TemplateBytes TemplateBytes::Extended(DWORD style, WORD items, short x, short y, short width,
                                      short height)
{
    TemplateBytes bytes;
    bytes.Word(1).Word(0xFFFF).Dword(0).Dword(0).Dword(style).Word(items);
    bytes.Word(static_cast<WORD>(x)).Word(static_cast<WORD>(y));
    bytes.Word(static_cast<WORD>(width)).Word(static_cast<WORD>(height));
    return bytes;
}

TemplateBytes& TemplateBytes::PlainButton(WORD id, const wchar_t* title)
{
    constexpr WORD ButtonClass = 0x0080;
    Align();
    Dword(WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON).Dword(0);
    Word(5).Word(5).Word(40).Word(14).Word(id);
    Ordinal(ButtonClass).Text(title).Word(0);
    return *this;
}

const DLGTEMPLATE* TemplateBytes::Get() const
{
    m_aligned.assign((m_bytes.size() + 3) / 4 + 16, 0);
    std::memcpy(m_aligned.data(), m_bytes.data(), m_bytes.size());
    return reinterpret_cast<const DLGTEMPLATE*>(m_aligned.data());
}

} // namespace Test
