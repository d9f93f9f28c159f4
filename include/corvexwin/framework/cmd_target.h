// The base of everything that receives commands, and of every COM object.
#pragma once

#include <corvexwin/core/object.h>
#include <corvexwin/core/type_lib_cache.h>
#include <corvexwin/framework/message_map.h>

#include <memory>
#include <oaidl.h>
#include <ocidl.h>

namespace Ryk {

class CFrameWnd;
class CInnerUnknown;
class COleConnPtContainer;
class COleDispatchImpl;
class CPtrArray;
class CTypeLibCache;
class CView;
class YEX_MODULE_STATE;

struct YEX_CONNECTION_MAP_ENTRY;
struct YEX_DISPATCH_MAP_ENTRY;
struct YEX_EVENTSINK_MAP_ENTRY;
struct YEX_IFACEMAP_ENTRY;
struct YEX_OLE_COMMAND_MAP_ENTRY;

using YEX_CONNECTION_MAP = CClassMap<YEX_CONNECTION_MAP_ENTRY>;
using YEX_DISPATCH_MAP = CClassMap<YEX_DISPATCH_MAP_ENTRY>;
using YEX_EVENTSINK_MAP = CClassMap<YEX_EVENTSINK_MAP_ENTRY>;
using YEX_IFACEMAP = CClassMap<YEX_IFACEMAP_ENTRY>;
using YEX_OLE_COMMAND_MAP = CClassMap<YEX_OLE_COMMAND_MAP_ENTRY>;

/// The answer to "who would handle this command?".
struct YEX_CMDHANDLERINFO {
    CCmdTarget* m_pTarget = nullptr;
    YEX_HANDLER m_pfnHandler = nullptr;
};

/// The extra argument with which a WM_NOTIFY notification is routed.
struct YEX_NOTIFY {
    LRESULT* m_pResult;
    NMHDR* m_pHeader;
};

class YEX_API CCmdTarget : public CObject {
    YEX_EXPORTED_CLASS(CCmdTarget, CObject)

public:
    CCmdTarget();
    ~CCmdTarget() override;

    /// The module state that was current at construction. COM methods run in it.
    YEX_MODULE_STATE* GetModuleState() const noexcept { return m_pOwnModule; }

    /// Offers a command to the object's message maps and answers whether it was handled. The
    /// code is one of RouteCode, or a notification code. With `handlerInfo`, the handler is only
    /// looked for.
    virtual BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo);

    void BeginWaitCursor();
    void EndWaitCursor();
    /// Shows the wait cursor again after something else has changed the cursor.
    void RestoreWaitCursor();

    // COM identity. The object starts with one reference, which belongs to its creator.

    /// Call in the constructor of a class that may be aggregated.
    void AllowAggregation();
    /// Null unless aggregation is allowed. No reference is added.
    IUnknown* GetInnerUnknown() const noexcept;
    /// The aggregating object, or else this object's own IUnknown. No reference is added.
    IUnknown* GetOuterUnknown();

    /// What IUnknown means to clients: these go to the aggregating object when there is one.
    HRESULT QueryOuter(REFIID iid, void** object);
    ULONG AddRefOuter() noexcept;
    ULONG ReleaseOuter();

    /// The same on this object itself, aggregated or not.
    HRESULT QuerySelf(REFIID iid, void** object);
    ULONG AddRefSelf() noexcept;
    ULONG ReleaseSelf();

    /// An interface of the object's maps, or null. No reference is added.
    IUnknown* FindInterface(REFIID iid);
    /// An interface of an aggregated object, with a reference, or null.
    IUnknown* FindAggregateInterface(REFIID iid);

    /// Cuts off all clients and sets the count to zero, without OnLastRelease.
    void DisconnectClients();

    /// Runs when the last reference is gone. The default deletes the object.
    virtual void OnLastRelease();

    // Automation and type information (dispatch_map.h).

    /// Call in the constructor of a class whose dispatch map clients may use.
    void EnableAutomation();
    /// Null when automation is not enabled.
    IDispatch* GetIDispatch(BOOL addRef);
    /// The object behind an IDispatch of this library, or null for any other.
    static CCmdTarget* FromIDispatch(IDispatch* dispatch);
    /// Whether the client of the call in progress wants its result. Asking sets it back to TRUE.
    BOOL IsResultExpected();

    static UINT GetDispatchEntryCount(const YEX_DISPATCH_MAP* map);
    /// DISPID_UNKNOWN when no entry has the name.
    static DISPID FindDispatchIdByName(const YEX_DISPATCH_MAP* map, const wchar_t* name);
    /// Null when the object's maps have no such member.
    const YEX_DISPATCH_MAP_ENTRY* FindDispatchEntry(DISPID member);
    /// Reads a variable property. Raises Cvx::CMemoryException.
    HRESULT GetStandardProperty(const YEX_DISPATCH_MAP_ENTRY* entry, VARIANT* result,
                                UINT* argumentError);
    /// Writes a variable property from the first argument and calls its notification member.
    HRESULT SetStandardProperty(const YEX_DISPATCH_MAP_ENTRY* entry, DISPPARAMS* parameters,
                                UINT* argumentError);
    /// Calls the member of an entry with the arguments converted to its parameter types; puts
    /// call the set member. The member's exceptions pass through.
    HRESULT InvokeDispatchMember(const YEX_DISPATCH_MAP_ENTRY* entry, WORD flags, VARIANT* result,
                                 DISPPARAMS* parameters, UINT* argumentError);
    /// The bytes of the argument block of a call.
    static UINT GetArgumentStackSize(const BYTE* paramTypes, VARTYPE resultType);
    /// Lays the arguments out in the block; converted ones are kept in `converted`, one VARIANT
    /// for each code of the string.
    HRESULT PushDispatchArguments(DWORD* block, const BYTE* paramTypes, void* resultBuffer,
                                  VARTYPE resultType, DISPPARAMS* parameters, UINT* argumentError,
                                  VARIANT* converted);

    /// Call in the constructor of a class that has connection points.
    void EnableConnections();

    void LockTypeLibCache() { YexLockTypeLibCache(this); }
    HRESULT GetCachedTypeInfo(LCID locale, REFGUID id, ITypeInfo** info)
    {
        return YexGetCachedTypeInfo(this, locale, id, info);
    }

    /// FALSE refuses the call.
    virtual BOOL CanInvoke(DISPID member);
    virtual BOOL GetDispatchIid(IID* iid);
    virtual UINT GetTypeInfoCount();
    virtual CTypeLibCache* GetTypeLibCache();
    virtual HRESULT GetTypeLib(LCID locale, ITypeLib** library);

    // The most derived class's maps. Never null.
    virtual const YEX_MSGMAP* GetMessageMap() const;
    virtual const YEX_OLE_COMMAND_MAP* GetOleCommandMap() const;
    virtual const YEX_DISPATCH_MAP* GetDispatchMap() const;
    virtual const YEX_CONNECTION_MAP* GetConnectionMap() const;
    virtual const YEX_IFACEMAP* GetInterfaceMap() const;
    virtual const YEX_EVENTSINK_MAP* GetEventSinkMap() const;

    /// Called by the factory once the outer unknown is known. FALSE fails the creation.
    virtual BOOL CreateAggregates();
    /// Asked before the interface maps. No reference is added to the answer.
    virtual IUnknown* GetInterfaceOverride(REFIID iid);
    /// Connection points that the connection maps do not list.
    virtual BOOL AddExtraConnectionPoints(CPtrArray* points);
    virtual IConnectionPoint* GetExtraConnectionPoint(REFIID iid);

    /// Changed only with interlocked operations.
    LONG m_nReferences = 1;
    /// The aggregating object, or null. Not counted.
    IUnknown* m_pAggregator = nullptr;

protected:
    static const YEX_MSGMAP* GetThisMessageMap();
    static const YEX_OLE_COMMAND_MAP* GetThisOleCommandMap();
    static const YEX_DISPATCH_MAP* GetThisDispatchMap();
    static const YEX_CONNECTION_MAP* GetThisConnectionMap();
    static const YEX_IFACEMAP* GetThisInterfaceMap();
    static const YEX_EVENTSINK_MAP* GetThisEventSinkMap();

private:
    friend class COleDispatchImpl;

    std::unique_ptr<CInnerUnknown> m_pInnerUnknown;
    std::unique_ptr<COleDispatchImpl> m_pDispatch;
    /// Of the automation call in progress.
    BOOL m_bResultExpected = TRUE;

protected:
    /// Set by EnableConnections. A class with connection points lists it in its interface map
    /// under IID_IConnectionPointContainer.
    std::unique_ptr<COleConnPtContainer> m_pConnPtContainer;

private:
    YEX_MODULE_STATE* m_pOwnModule;
};

/// Calls a handler that command routing has found, or with `handlerInfo` only reports it.
YEX_API BOOL YexCallCommandHandler(CCmdTarget* target, UINT id, int code, YEX_HANDLER handler,
                                   void* extra, YexHandlerSig signature,
                                   YEX_CMDHANDLERINFO* handlerInfo);

/// The view and the frame that are routing a command on the calling thread, or null.
YEX_API CView* YexGetRoutingView();
YEX_API CFrameWnd* YexGetRoutingFrame();

/// Shows the wait cursor for a scope.
class YEX_API CWaitCursorScope {
public:
    CWaitCursorScope();
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
    ~CWaitCursorScope();
};

} // namespace Ryk
