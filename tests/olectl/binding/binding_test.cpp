/*
 * Runs data binding from end to end: a host window holds a data-source control and a bound
 * control, the current row is moved, and the tests compare the control's field with the table and
 * its log. BoundForm sets this up for either protocol, and several tests repeat their steps over
 * both. New controls are picked up from static pointers, so each pointer has to be read before the
 * next control of its kind is created. The last two tests need no form: one steps a rowset holder
 * directly, the other hands reason codes to a site's notification sink.
 */
#include "binding_fixture.h"

#include <corvexwin/olectl.h>

using namespace Ryk;
using namespace Test;

namespace {

constexpr UINT IdSource = 201;
constexpr UINT IdBound = 202;
constexpr RECT SourceRect = {10, 10, 60, 40};
constexpr RECT BoundRect = {80, 10, 200, 40};

// A BSTR with a null pointer gives "(other)", just like a type that is not text, so "(empty)"
// stands for VT_EMPTY alone.
std::wstring TextOf(const VARIANT& value)
{
    if (V_VT(&value) == VT_EMPTY)
        return L"(empty)";
    return V_VT(&value) == VT_BSTR && V_BSTR(&value) ? V_BSTR(&value) : L"(other)";
}

/// A host with a data source of the given class and a control bound to its Name column.
struct BoundForm : CNonCopyable {
    explicit BoundForm(REFCLSID sourceClass)
    {
        // The table reaches the sources of both protocols through this static, so it is set before
        // the source control is created.
        CRowsetSource::s_pTable = &table;
        YexEnableControlContainer();
        REQUIRE(source.CreateControl(sourceClass, nullptr, Shown, SourceRect, &host, IdSource));
        // The bound control is a hosted control too, so this pointer is read before that one is
        // created.
        sourceControl = CHostedControl::s_pLast;
        REQUIRE(bound.CreateControl(CLSID_BoundControl, nullptr, Shown, BoundRect, &host, IdBound));
        control = CBoundControl::s_pLastBound;
        REQUIRE(control);
        // Binding also fetches the current row, so the control shows "Alpha" before any move.
        bound.BindDefaultProperty(FieldProperty, VT_BSTR, L"Name", &source);
    }

    HRESULT MoveTo(int row)
    {
        if (auto* rowset = dynamic_cast<CRowsetSource*>(sourceControl))
            return rowset->MoveTo(row);
        // The reference cast throws if the source is of neither class, instead of yielding a null
        // pointer.
        return dynamic_cast<CCursorSource&>(*sourceControl).MoveTo(row);
    }

    // Members are destroyed in reverse order: the windows go before the host, the registrations
    // and OLE, and the table goes last because the sources still refer to it.
    Table table;
    ApplicationOle ole;
    RegisteredBindingClasses registered;
    CHostWindow host;
    CWnd source;
    CWnd bound;
    CHostedControl* sourceControl = nullptr;
    CBoundControl* control = nullptr;
};

struct Protocol {
    const char* name;
    const CLSID* source;
    /// How the null name of the second row reaches the control.
    const wchar_t* nullShown;
};

// A null name arrives as VT_EMPTY over OLE DB. The cursor protocol delivers it as a value that is
// neither VT_EMPTY nor a BSTR with text.
const Protocol protocols[] = {{"OLE DB", &CLSID_RowsetSource, L"(empty)"},
                              {"cursor", &CLSID_CursorSource, L"(other)"}};

} // namespace

TEST_CASE("a bound control shows its column of the current row, and writes its edit back")
{
    for (const Protocol& protocol : protocols) {
        CAPTURE(protocol.name);
        BoundForm form(*protocol.source);
        COleControlSite* site = form.bound.GetControlSite();
        // The site's default source is set only when the binding has found its column.
        REQUIRE(site->m_pDefaultSource == form.source.GetControlSite());
        CHECK(TextOf(form.control->m_field) == L"Alpha");

        CHECK(form.MoveTo(1) == S_OK);
        CHECK(TextOf(form.control->m_field) == protocol.nullShown);
        CHECK(form.MoveTo(2) == S_OK);
        CHECK(TextOf(form.control->m_field) == L"Gamma");

        // The edit only marks the site as changed; the write waits until the row is about to be
        // left. The log shows this order: "write 2 Edited" stands before "move 0", so the text
        // lands in the row it was typed for.
        form.control->Edit(L"Edited");
        CHECK(site->m_bBoundValueChanged);
        CHECK(form.MoveTo(0) == S_OK);
        CHECK(form.table.rows[2].name == L"Edited");
        CHECK(form.table.log ==
              std::vector<std::string>{"move 1", "move 2", "write 2 Edited", "move 0"});
        CHECK(TextOf(form.control->m_field) == L"Alpha");
    }
}

TEST_CASE("a failing write refuses the move, and the edit is still written when the form closes")
{
    for (const Protocol& protocol : protocols) {
        CAPTURE(protocol.name);
        Table* table = nullptr;
        {
            BoundForm form(*protocol.source);
            table = &form.table;
            form.control->Edit(L"Kept");
            // The pending write fails inside the move, which therefore returns a failure and
            // leaves row 0 current. Neither the failed write nor the refused move appears in the
            // log checked at the end.
            form.table.failWrites = true;
            CHECK(FAILED(form.MoveTo(1)));
            CHECK(form.table.current == 0);
            CHECK(form.table.rows[0].name == L"Alpha");

            form.table.failWrites = false;
            form.control->Edit(L"Closing");
            // Closing the host writes the pending edit, although no row is moved.
            form.host.DestroyWindow();
            CHECK(form.table.rows[0].name == L"Closing");
            CHECK(form.table.log == std::vector<std::string>{"write 0 Closing"});
        }
        CHECK(table != nullptr);
    }
}

TEST_CASE("a cursor that counts columns without giving them leaves the control unbound")
{
    // The flag has to be set while the form's constructor binds, and is reset at once because it
    // is static and would reach later tests.
    CCursorSource::s_bColumnsWithoutData = true;
    BoundForm form(CLSID_CursorSource);
    CCursorSource::s_bColumnsWithoutData = false;
    CHECK(form.bound.GetControlSite()->m_pDefaultSource == nullptr);
    CHECK(TextOf(form.control->m_field) == L"(empty)");
}

TEST_CASE("an edit is written when its data source closes first")
{
    for (const Protocol& protocol : protocols) {
        CAPTURE(protocol.name);
        BoundForm form(*protocol.source);
        form.control->Edit(L"Before closing");
        // Closing the source writes the pending edit first and then clears the bound site's
        // pointer to it.
        form.source.DestroyWindow();
        CHECK(form.table.rows[0].name == L"Before closing");
        CHECK(form.bound.GetControlSite()->m_pDefaultSource == nullptr);
    }
}

TEST_CASE("an edit fills a null column, and one that does not convert refuses the move")
{
    BoundForm form(CLSID_RowsetSource);
    CWnd countBound;
    // A second control is bound to the same source, so one move has to deal with the edits of
    // both.
    REQUIRE(countBound.CreateControl(CLSID_BoundControl, nullptr, Shown, {80, 50, 200, 80},
                                     &form.host, IdBound + 1));
    // The static now points to the new control; form.control still holds the first.
    CBoundControl* count = CBoundControl::s_pLastBound;
    countBound.BindDefaultProperty(FieldProperty, VT_I4, L"Count", &form.source);

    CHECK(form.MoveTo(1) == S_OK);
    CHECK(TextOf(form.control->m_field) == L"(empty)");
    form.control->Edit(L"Filled");
    CHECK(form.MoveTo(0) == S_OK);
    CHECK(form.table.rows[1].name == L"Filled");

    // "many" does not convert to VT_I4, so nothing is written and the row stays 0. The log
    // accordingly ends with "move 0".
    count->Edit(L"many");
    CHECK(FAILED(form.MoveTo(2)));
    CHECK(form.table.current == 0);
    CHECK(form.table.log == std::vector<std::string>{"move 1", "write 1 Filled", "move 0"});
}

TEST_CASE("a rowset whose columns change is bound again, also when it cannot tell them")
{
    BoundForm form(CLSID_RowsetSource);
    auto& source = dynamic_cast<CRowsetSource&>(*form.sourceControl);
    CDataSourceControl* dsc = form.source.GetControlSite()->m_pDataSourceControl;
    REQUIRE(dsc);
    CHECK(dsc->m_nColumns == 2);
    CHECK(form.table.liveAccessors == 1);

    // The bookmark column shifts Name and Count by one place, so the old binding would no longer
    // fit. An accessor count of 1 shows that the old accessor was released when the new one was
    // made.
    form.table.bookmarkColumn = true;
    source.ChangeColumns();
    CHECK(dsc->m_nColumns == 3);
    CHECK(form.table.liveAccessors == 1);
    CHECK(form.bound.GetControlSite()->m_pDefaultSource == form.source.GetControlSite());
    CHECK(form.MoveTo(2) == S_OK);
    CHECK(TextOf(form.control->m_field) == L"Gamma");
    form.control->Edit(L"Rebound");
    CHECK(form.MoveTo(0) == S_OK);
    CHECK(form.table.rows[2].name == L"Rebound");

    // Without column information the source ends with no columns, no accessor and no bound site.
    // The rowset still moves, but the control keeps the "Alpha" of row 0 although row 1 has a null
    // name.
    form.table.failColumns = true;
    source.ChangeColumns();
    CHECK(dsc->m_nColumns == 0);
    CHECK(form.table.liveAccessors == 0);
    CHECK(form.bound.GetControlSite()->m_pDefaultSource == nullptr);
    CHECK(form.MoveTo(1) == S_OK);
    CHECK(TextOf(form.control->m_field) == L"Alpha");
}

TEST_CASE("a rowset whose columns start with a bookmark binds its columns by name")
{
    Table table;
    table.bookmarkColumn = true;
    CRowsetSource::s_pTable = &table;
    ApplicationOle ole;
    RegisteredBindingClasses registered;
    CHostWindow host;
    YexEnableControlContainer();
    CWnd source;
    CWnd bound;
    REQUIRE(source.CreateControl(CLSID_RowsetSource, nullptr, Shown, SourceRect, &host, IdSource));
    REQUIRE(bound.CreateControl(CLSID_BoundControl, nullptr, Shown, BoundRect, &host, IdBound));
    CBoundControl* control = CBoundControl::s_pLastBound;
    bound.BindDefaultProperty(FieldProperty, VT_BSTR, L"Name", &source);
    CHECK(TextOf(control->m_field) == L"Alpha");
    CDataSourceControl* dsc = source.GetControlSite()->m_pDataSourceControl;
    REQUIRE(dsc);
    CHECK(dsc->m_nColumns == 3);
    // With the bookmark at ordinal 0, ordinals 0 to 2 equal their indices; 3 has no column and
    // gives -1.
    CHECK(dsc->ColumnIndexOf(0) == 0);
    CHECK(dsc->ColumnIndexOf(2) == 2);
    CHECK(dsc->ColumnIndexOf(3) == -1);

    // The source's cursor comes with a reference of the caller's own.
    IUnknown* cursor = source.GetDataSourceCursor();
    REQUIRE(cursor);
    CInterfacePtr<IUnknown> data;
    CHECK(data.QueryFrom(cursor, IID_YexDataSource) == S_OK);
    cursor->Release();
    // GetCursor also hands out a reference, which the Release after it gives back.
    CHECK(dsc->GetCursor() == cursor);
    cursor->Release();

    // A column name that differs in case binds to nothing and loses the source.
    bound.BindDefaultProperty(FieldProperty, VT_BSTR, L"name", &source);
    CHECK(bound.GetControlSite()->m_pDefaultSource == nullptr);
}

TEST_CASE("the rowset holder moves through the rows and says when there is none")
{
    Table table;
    IRowset* raw = MakeTableRowset(table);
    {
        // The inner block ends the holder before the caller's own reference to the rowset is
        // released.
        COleDBRowset rowset(raw);
        YEX_OLEDB_COLUMNS columns;
        REQUIRE(YexBindRowset(raw, &columns) == S_OK);
        rowset.m_pColumns = &columns;
        // Name is the first column, so its text starts the row buffer, which a successful move
        // fills again.
        const auto name = [&] {
            const auto* text = reinterpret_cast<const wchar_t*>(columns.m_pRowBuffer);
            return std::wstring(text);
        };
        CHECK(rowset.MoveLast() == S_OK);
        CHECK(name() == L"Gamma");
        CHECK(rowset.MoveFirst() == S_OK);
        CHECK(name() == L"Alpha");
        // From "Alpha" the moves reach the null name, then "Gamma", then the end. DB_S_ENDOFROWSET
        // is a success code, so only a comparison with S_OK tells it from a row.
        CHECK(rowset.MoveNext() == S_OK);
        CHECK(rowset.MoveNext() == S_OK);
        CHECK(rowset.MoveNext() == DB_S_ENDOFROWSET);
        CHECK(rowset.m_hRow == DB_NULL_HROW);

        table.rows.clear();
        CHECK(rowset.MoveLast() != S_OK);
        CHECK(rowset.m_hRow == DB_NULL_HROW);
        CHECK(rowset.MoveFirst() == DB_S_ENDOFROWSET);
        // The accessor belongs to the rowset, so it is given back while raw is still referenced.
        YexFreeRowsetColumns(raw, &columns);
    }
    raw->Release();
}

TEST_CASE("a cursor notification's first mapped reason code names the event that reaches the host")
{
    struct Case {
        std::vector<DWORD> codes;
        /// 0: no event.
        DWORD eventReason;
    };
    // The codes are searched in order for the first one with an event. In {5, 24, 1} the 5 has
    // none, 24 gives 2, and 1 is not considered; {4, 5} finds nothing and fires no event.
    const Case cases[] = {
        {{1}, 3},      {{2}, 5},  {{20}, 5}, {{3}, 6},  {{9}, 6},  {{10}, 6},       {{23}, 6},
        {{6}, 7},      {{7}, 7},  {{8}, 7},  {{11}, 7}, {{12}, 7}, {{15}, 7},       {{16}, 7},
        {{19}, 7},     {{21}, 7}, {{24}, 2}, {{25}, 1}, {{31}, 4}, {{4, 5}, 0},     {{13, 14}, 0},
        {{17, 18}, 0}, {{22}, 0}, {{26}, 0}, {{30}, 0}, {{0}, 0},  {{5, 24, 1}, 2}, {{32, 31}, 4},
    };
    Hosting hosting;
    for (const Case& each : cases) {
        CAPTURE(each.codes[0]);
        std::vector<YEX_DB_NOTIFY_REASON> reasons(each.codes.size());
        for (std::size_t index = 0; index < reasons.size(); ++index)
            reasons[index].m_dwReason = each.codes[index];
        hosting.host.notifyReasons.clear();
        const auto count = static_cast<ULONG>(reasons.size());
        // The reasons are cleared before this call but not before the second one, so an event
        // fired there would show as an extra entry.
        CHECK(hosting.site->m_xNotifyDBEvents.Cancelled(1, count, reasons.data()) == S_OK);
        const std::vector<DWORD> expected =
            each.eventReason ? std::vector<DWORD>{each.eventReason} : std::vector<DWORD>{};
        CHECK(hosting.host.notifyReasons == expected);
        // Without a change of the current row or its data no event is fired at all.
        CHECK(hosting.site->m_xNotifyDBEvents.Cancelled(0x80, count, reasons.data()) == S_OK);
        CHECK(hosting.host.notifyReasons == expected);
    }
}
