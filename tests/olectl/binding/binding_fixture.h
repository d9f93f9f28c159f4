// Data sources of both protocols over one small table, and a control whose bound property takes
// any value, for the tests of data binding.
#pragma once

#include "hosted_control.h"

#include <initializer_list>
#include <memory>
#include <optional>

namespace Test {

inline constexpr CLSID CLSID_BoundControl = {
    0x4a1e7c10, 0x2b5d, 0x4c8e, {0x9f, 0x31, 0x6d, 0x02, 0x7b, 0xa4, 0x5c, 0x81}};
inline constexpr CLSID CLSID_RowsetSource = {
    0x4a1e7c11, 0x2b5d, 0x4c8e, {0x9f, 0x31, 0x6d, 0x02, 0x7b, 0xa4, 0x5c, 0x81}};
inline constexpr CLSID CLSID_CursorSource = {
    0x4a1e7c12, 0x2b5d, 0x4c8e, {0x9f, 0x31, 0x6d, 0x02, 0x7b, 0xa4, 0x5c, 0x81}};

/// The bound property of the bound control.
inline constexpr DISPID FieldProperty = 1;

/// An interface that a stand-in answers, and its IID.
struct Answer {
    const IID& iid;
    IUnknown* object;
};

/// The answer for the IID, with a reference; IUnknown gets the first answer.
inline HRESULT AnswerQuery(REFIID iid, void** object, std::initializer_list<Answer> answers)
{
    *object = nullptr;
    for (const Answer& answer : answers) {
        const bool asUnknown = &answer == answers.begin() && IsEqualIID(iid, IID_IUnknown);
        if (asUnknown || IsEqualIID(iid, answer.iid)) {
            answer.object->AddRef();
            *object = answer.object;
            return S_OK;
        }
    }
    return E_NOINTERFACE;
}

/// Rows of a name, which may be null, and a count.
struct Table {
    struct Row {
        std::optional<std::wstring> name;
        long count;
    };

    std::vector<Row> rows{{L"Alpha", 1}, {std::nullopt, 2}, {L"Gamma", 3}};
    /// From 0.
    int current = 0;
    /// Writes fail while set.
    bool failWrites = false;
    /// The rowset's columns start with a bookmark column of ordinal 0.
    bool bookmarkColumn = false;
    /// The rowset cannot tell its columns while set.
    bool failColumns = false;
    /// The rowset's accessors that have not been released.
    int liveAccessors = 0;
    /// "write <row> <text>" and "move <row>", in order.
    std::vector<std::string> log;
};

/// A rowset over the table, with one reference for the caller.
IRowset* MakeTableRowset(Table& table);

/// Keeps the last value put into its Field property.
class CBoundControl : public CHostedControl {
    YEX_RUNTIME_CLASS(CBoundControl, CHostedControl)
    YEX_HAS_DISPATCH

public:
    static inline CBoundControl* s_pLastBound = nullptr;

    CBoundControl();
    HRESULT GetClassID(CLSID* classId) override;

    VARIANT GetField();
    void SetField(const VARIANT& value);
    /// As the user's edit: the property changes and the site is told.
    void Edit(const wchar_t* text);

    Ryk::COleVariantValue m_field;
};

/// The data-source control of the OLE DB protocol; its rowset shows the table.
class CRowsetSource : public CHostedControl {
    YEX_RUNTIME_CLASS(CRowsetSource, CHostedControl)

public:
    static inline Table* s_pTable = nullptr;

    CRowsetSource();
    ~CRowsetSource() override;
    HRESULT GetClassID(CLSID* classId) override;
    IUnknown* GetInterfaceOverride(REFIID iid) override;

    /// Moves the current row as a user would, with the rowset's notifications; the failure of
    /// a listener refuses the move.
    HRESULT MoveTo(int row);
    /// Tells the rowset's listeners that its columns changed.
    void ChangeColumns();

    struct XDataSource;
    std::unique_ptr<XDataSource> m_pDataSource;
    /// Owned; also the row position.
    IUnknown* m_pRowset;
};

/// The data-source control of the cursor protocol; its cursor shows the table.
class CCursorSource : public CHostedControl {
    YEX_RUNTIME_CLASS(CCursorSource, CHostedControl)

public:
    CCursorSource();
    ~CCursorSource() override;
    HRESULT GetClassID(CLSID* classId) override;
    IUnknown* GetInterfaceOverride(REFIID iid) override;
    IConnectionPoint* GetExtraConnectionPoint(REFIID iid) override;

    HRESULT MoveTo(int row);

    /// Set, the columns cursor counts its rows but hands out no data for them.
    static inline bool s_bColumnsWithoutData = false;

    IUnknown* m_pSourcePart;
    IUnknown* m_pCursor;
    IConnectionPoint* m_pNotifications;
};

/// The class objects of the three, for a scope.
class RegisteredBindingClasses : Ryk::CNonCopyable {
public:
    RegisteredBindingClasses();

private:
    RegisteredClass m_bound;
    RegisteredClass m_rowset;
    RegisteredClass m_cursor;
};

} // namespace Test
