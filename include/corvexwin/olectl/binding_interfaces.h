// The data-binding interfaces that a control site answers and that the platform's headers lack.
// Their method order is the protocol's; the reason record's layout is this library's own.
#pragma once

#include <oaidl.h>

namespace Ryk {

inline constexpr IID IID_IBoundObjectSite = {
    0x9BFBBC01, 0xEFF1, 0x101A, {0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_INotifyDBEvents = {
    0xDB526CC0, 0xD188, 0x11CD, {0xAD, 0x48, 0x00, 0xAA, 0x00, 0x3C, 0x9C, 0xB6}};

/// One reason of a cursor notification; only the code is read.
struct YEX_DB_NOTIFY_REASON {
    DWORD m_dwReason;
    VARIANT m_first;
    VARIANT m_second;
};

/// What a bound control asks its site for: the cursor behind one of its bound properties.
struct IBoundObjectSite : IUnknown {
    /// The cursor gets a reference for the caller; the column id comes back null.
    virtual HRESULT STDMETHODCALLTYPE GetCursor(DISPID member, IUnknown** cursor,
                                                void** columnId) = 0;
};

/// A cursor's notifications of the changes it is about to make or has made.
struct INotifyDBEvents : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OKToDo(DWORD flags, ULONG count,
                                             YEX_DB_NOTIFY_REASON reasons[]) = 0;
    virtual HRESULT STDMETHODCALLTYPE Cancelled(DWORD flags, ULONG count,
                                                YEX_DB_NOTIFY_REASON reasons[]) = 0;
    virtual HRESULT STDMETHODCALLTYPE SyncBefore(DWORD flags, ULONG count,
                                                 YEX_DB_NOTIFY_REASON reasons[]) = 0;
    virtual HRESULT STDMETHODCALLTYPE AboutToDo(DWORD flags, ULONG count,
                                                YEX_DB_NOTIFY_REASON reasons[]) = 0;
    virtual HRESULT STDMETHODCALLTYPE FailedToDo(DWORD flags, ULONG count,
                                                 YEX_DB_NOTIFY_REASON reasons[]) = 0;
    virtual HRESULT STDMETHODCALLTYPE SyncAfter(DWORD flags, ULONG count,
                                                YEX_DB_NOTIFY_REASON reasons[]) = 0;
    virtual HRESULT STDMETHODCALLTYPE DidEvent(DWORD flags, ULONG count,
                                               YEX_DB_NOTIFY_REASON reasons[]) = 0;
};

} // namespace Ryk
