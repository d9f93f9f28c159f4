// Compiled once for each case: case 0 is written correctly, every other case holds one mistake,
// which the compiler must refuse with the message that the case's "expect" line gives.
#include <corvexwin/ole/dispatch_map.h>

#include <string>

using namespace Ryk;

class CProbe : public CCmdTarget {
    YEX_RUNTIME_CLASS(CProbe, CCmdTarget)
    YEX_HAS_DISPATCH

    long Add(long left, long right);
    double Later(double date, double days);
    void Name(std::wstring name);
    unsigned Size();
    void Bytes(BYTE* bytes);
    short GetLevel(long index);
    void SetLevel(long index, long level);
    void SetTotal(long total);
    void OnChanged(long how);
    long m_nCount;
    BYTE m_byte;
    CString m_strText;
};

class COther : public CCmdTarget {
    YEX_RUNTIME_CLASS(COther, CCmdTarget)

public:
    long Add(long left, long right);
};

// expect 1: No automation type serves the member's parameter type.
// expect 2: No automation type serves the member's result type.
// expect 3: No automation type serves the member's parameter type.
// expect 4: The given automation type does not fit the member's type.
// expect 5: Give the type of the result or property, then one for each parameter.
// expect 6: The set member must take the get member's parameters
// expect 7: No automation type serves the member variable's type.
// expect 8: The given automation type does not fit the member's type.
// expect 9: A notification member takes nothing and returns nothing.
// expect 10: An entry names a member of another class.
// expect 11: A property needs a get or a set member.
// expect 12: An automation method is a member function.
YEX_DISPATCH_MAP(CProbe,
#if PROBE_CASE == 0
                 Dispatch::Method<&CProbe::Add>(L"Add"),
                 Dispatch::Method<&CProbe::Later, VT_DATE, VT_DATE, VT_R8>(L"Later"),
                 Dispatch::Property<&CProbe::GetLevel, &YexThrowSetNotSupported>(L"Level"),
                 Dispatch::Property<&YexThrowGetNotSupported, &CProbe::SetTotal>(L"Total"),
                 Dispatch::Variable<&CProbe::m_nCount, VT_ERROR>(L"Count"),
                 Dispatch::Variable<&CProbe::m_strText>(L"Text"), Dispatch::DefaultValue(L"Add")
#elif PROBE_CASE == 1
                 Dispatch::Method<&CProbe::Name>(L"Name")
#elif PROBE_CASE == 2
                 Dispatch::Method<&CProbe::Size>(L"Size")
#elif PROBE_CASE == 3
                 Dispatch::Method<&CProbe::Bytes>(L"Bytes")
#elif PROBE_CASE == 4
                 Dispatch::Method<&CProbe::Add, VT_I4, VT_DATE, VT_I4>(L"Add")
#elif PROBE_CASE == 5
                 Dispatch::Method<&CProbe::Add, VT_I4, VT_I4>(L"Add")
#elif PROBE_CASE == 6
                 Dispatch::Property<&CProbe::GetLevel, &CProbe::SetLevel>(L"Level")
#elif PROBE_CASE == 7
                 Dispatch::Variable<&CProbe::m_byte>(L"Byte")
#elif PROBE_CASE == 8
                 Dispatch::Variable<&CProbe::m_strText, VT_DATE>(L"Text")
#elif PROBE_CASE == 9
                 Dispatch::Variable<&CProbe::m_nCount, &CProbe::OnChanged>(L"Count")
#elif PROBE_CASE == 10
                 Dispatch::Method<&COther::Add>(L"Add")
#elif PROBE_CASE == 11
                 Dispatch::Property<&YexThrowGetNotSupported, &YexThrowSetNotSupported>(L"None")
#elif PROBE_CASE == 12
                 Dispatch::Method<&CProbe::m_nCount>(L"Count")
#endif
)
