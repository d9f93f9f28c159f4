#include "key_control.h"

using namespace Ryk;

namespace Test {

YEX_DISPATCH_MAP(CKeyControl, Dispatch::Method<&CKeyControl::OnClick>(L"DoClick", DISPID_DOCLICK))

CKeyControl::CKeyControl() : m_dwControlFlags(s_dwNextControlFlags), m_nMnemonic(s_nNextMnemonic)
{
    s_pLastKey = this;
    if (m_nMnemonic) {
        ACCEL mnemonic{FALT, m_nMnemonic, 0};
        m_hAccel = CreateAcceleratorTableW(&mnemonic, 1);
    }
}

CKeyControl::~CKeyControl()
{
    if (m_hAccel)
        DestroyAcceleratorTable(m_hAccel);
    if (s_pLastKey == this)
        s_pLastKey = nullptr;
}

HRESULT CKeyControl::GetClassID(CLSID* classId)
{
    *classId = CLSID_KeyControl;
    return S_OK;
}

void CKeyControl::OnGetControlInfo(CONTROLINFO* info)
{
    COleControl::OnGetControlInfo(info);
    info->dwFlags = m_dwControlFlags;
    if (m_hAccel) {
        info->hAccel = m_hAccel;
        info->cAccel = 1;
    }
}

BOOL CKeyControl::OnDoVerb(LONG verb, MSG* message, HWND parent, const RECT* rect)
{
    verbs.push_back(verb);
    return CHostedControl::OnDoVerb(verb, message, parent, rect);
}

void CKeyControl::OnClick()
{
    ++clicks;
}

namespace {

CControlFactory<CKeyControl> factory;

} // namespace

RegisteredKeyControl::RegisteredKeyControl() : RegisteredClass(CLSID_KeyControl, &factory) {}

} // namespace Test
