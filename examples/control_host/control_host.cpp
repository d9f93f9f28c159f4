// A program that hosts ActiveX controls in a dialog, between ordinary controls: a meter of its own,
// whose caption it exchanges with a member, and the gauge of gauge.dll, whose value it exchanges
// and whose overflow event it handles.
#include <corvexwin/core/interface_ptr.h>
#include <corvexwin/framework.h>
#include <corvexwin/olectl.h>

#include "control_host_ids.h"
#include "gauge_ids.h"

using namespace Ryk;

namespace {

constexpr CLSID CLSID_Meter = {
    0x7b3e91d0, 0x52a4, 0x4f6c, {0x8d, 0x1e, 0x0c, 0x9a, 0x6b, 0x2f, 0x4e, 0x17}};
constexpr IID IID_DMeter = {
    0x7b3e91d1, 0x52a4, 0x4f6c, {0x8d, 0x1e, 0x0c, 0x9a, 0x6b, 0x2f, 0x4e, 0x17}};
constexpr IID IID_DMeterEvents = {
    0x7b3e91d2, 0x52a4, 0x4f6c, {0x8d, 0x1e, 0x0c, 0x9a, 0x6b, 0x2f, 0x4e, 0x17}};

/// A bar that shows how full an order is, with its caption across it.
class CMeter : public COleControl {
    YEX_RUNTIME_CLASS(CMeter, COleControl)
    YEX_HAS_DISPATCH
    YEX_HANDLES_MESSAGES

public:
    CMeter() { InitializeIIDs(&IID_DMeter, &IID_DMeterEvents); }

    HRESULT GetClassID(CLSID* classId) override
    {
        *classId = CLSID_Meter;
        return S_OK;
    }
    UINT GetUserTypeNameID() override { return 0; }
    DWORD GetMiscStatus() override { return OLEMISC_ACTIVATEWHENVISIBLE; }

    void OnDraw(CDC* dc, const RECT& bounds, const RECT& /*invalid*/) override
    {
        HDC handle = dc->GetSafeHdc();
        FillRect(handle, &bounds, GetSysColorBrush(COLOR_WINDOW));
        RECT filled = bounds;
        filled.right = bounds.left + (bounds.right - bounds.left) * m_nLevel / 100;
        HBRUSH bar = CreateSolidBrush(RGB(0x2E, 0x8B, 0x57));
        FillRect(handle, &filled, bar);
        DeleteObject(bar);
        FrameRect(handle, &bounds, GetSysColorBrush(COLOR_WINDOWFRAME));
        RECT text = bounds;
        // The stock font starts as the container's: a meter in a dialog writes in its font.
        CFont* previous = SelectStockFont(dc);
        SetBkMode(handle, TRANSPARENT);
        DrawTextW(handle, m_strCaption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        if (previous)
            dc->SelectObject(previous);
    }

    void OnPaintMeter()
    {
        CPaintDC dc(this);
        RECT client{};
        GetClientRect(&client);
        OnDraw(&dc, client, client);
    }

    BSTR GetCaption() { return m_strCaption.AllocBstr(); }
    void SetCaption(const wchar_t* caption)
    {
        m_strCaption = caption;
        InvalidateControl();
    }
    long GetLevel() { return m_nLevel; }
    void SetLevel(long level)
    {
        m_nLevel = level < 0 ? 0 : level > 100 ? 100 : level;
        InvalidateControl();
    }

private:
    CString m_strCaption;
    long m_nLevel = 60;
};

YEX_DISPATCH_MAP(CMeter,
                 Dispatch::Property<&CMeter::GetCaption, &CMeter::SetCaption>(L"Caption",
                                                                              DISPID_CAPTION),
                 Dispatch::Property<&CMeter::GetLevel, &CMeter::SetLevel>(L"Level", 1),
                 StockProp::Font())

YEX_MESSAGE_MAP(CMeter, On::Paint<&CMeter::OnPaintMeter>())

/// The meter's class object, offered to COM while the program runs.
struct CMeterFactory : IClassFactory {
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        auto* meter = new CMeter;
        const HRESULT answered = meter->QuerySelf(iid, object);
        meter->ReleaseSelf();
        return answered;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
} meterFactory;

/// What a restock adds to the stock.
constexpr long RestockAmount = 30;

class COrderDialog : public CDialog {
    YEX_DERIVED_CLASS(COrderDialog, CDialog)
    YEX_HANDLES_MESSAGES
    YEX_HAS_EVENT_SINKS

public:
    COrderDialog() : CDialog(IDD_ORDER) {}

    CString m_strQuantity = L"12";
    CString m_strMeterCaption = L"60 % of the usual order";
    long m_nStock = 40;

protected:
    void DoDataExchange(CDataExchange* exchange) override
    {
        DDX_Text(exchange, IDC_QUANTITY, m_strQuantity);
        DDX_OleCtlText(exchange, IDC_METER, DISPID_CAPTION, m_strMeterCaption);
        DDX_OleCtlLong(exchange, IDC_GAUGE, Gauge::ValueDispId, m_nStock);
    }

    void OnRestock()
    {
        if (!UpdateData(TRUE))
            return;
        m_nStock += RestockAmount;
        UpdateData(FALSE);
    }

    /// The gauge fills up to its top and tells how much was asked of it.
    BOOL OnGaugeOverflow(long asked)
    {
        CString note;
        note.Format(L"The store holds %ld at most; %ld was asked.", Gauge::HighestValue, asked);
        SetDlgItemText(IDC_STOCK_NOTE, note);
        m_nStock = Gauge::HighestValue;
        return TRUE;
    }
};

YEX_MESSAGE_MAP(COrderDialog, On::Command<&COrderDialog::OnRestock>(IDC_RESTOCK))

YEX_EVENTSINK_MAP(COrderDialog,
                  Sink::Event<&COrderDialog::OnGaugeOverflow>(IDC_GAUGE, Gauge::OverflowDispId))

using GetClassObjectFunction = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

/// The gauge as it is registered; where it is not, the class object of the gauge.dll beside the
/// program is offered to COM for this run, as the meter's is.
class CGaugeClass : CNonCopyable {
public:
    bool Offer()
    {
        CLSID registered{};
        if (SUCCEEDED(CLSIDFromProgID(Gauge::ProgId, &registered)))
            return true;
        m_hLibrary = LoadLibraryW(L"gauge.dll");
        if (!m_hLibrary)
            return false;
        const auto getClassObject = reinterpret_cast<GetClassObjectFunction>(
            reinterpret_cast<void*>(GetProcAddress(m_hLibrary, "DllGetClassObject")));
        CInterfacePtr<IUnknown> factory;
        return getClassObject &&
               SUCCEEDED(
                   getClassObject(Gauge::ControlId, IID_IClassFactory, factory.ReceiveVoid())) &&
               SUCCEEDED(CoRegisterClassObject(Gauge::ControlId, factory.Get(),
                                               CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                               &m_dwCookie));
    }

    ~CGaugeClass()
    {
        if (m_dwCookie)
            CoRevokeClassObject(m_dwCookie);
        // The library stays loaded: COM may still hold objects of it until OLE ends.
    }

private:
    HMODULE m_hLibrary = nullptr;
    DWORD m_dwCookie = 0;
};

class CControlHostApp : public CWinApp {
public:
    CControlHostApp() : CWinApp(L"Control Host") {}

    BOOL InitInstance() override
    {
        if (!YexInitializeOle())
            return FALSE;
        YexEnableControlContainer();
        DWORD cookie = 0;
        if (FAILED(CoRegisterClassObject(CLSID_Meter, &meterFactory, CLSCTX_INPROC_SERVER,
                                         REGCLS_MULTIPLEUSE, &cookie)))
            return FALSE;
        CGaugeClass gauge;
        if (gauge.Offer()) {
            COrderDialog dialog;
            dialog.DoModal();
        } else {
            MessageBoxW(nullptr, L"The gauge cannot be found: build gauge.dll beside this program.",
                        L"Control Host", MB_OK | MB_ICONSTOP);
        }
        CoRevokeClassObject(cookie);
        return FALSE;
    }
};

CControlHostApp application;

} // namespace
