/*
 * Implements the bound control, whose field is reached through the dispatch map, and keeps the
 * factories that RegisteredBindingClasses registers.
 */
#include "binding_fixture.h"

using namespace Ryk;

namespace Test {

YEX_DISPATCH_MAP(
    CBoundControl,
    Dispatch::Property<&CBoundControl::GetField, &CBoundControl::SetField>(L"Field", FieldProperty))

CBoundControl::CBoundControl()
{
    s_pLastBound = this;
}

HRESULT CBoundControl::GetClassID(CLSID* classId)
{
    *classId = CLSID_BoundControl;
    return S_OK;
}

VARIANT CBoundControl::GetField()
{
    VARIANT copy;
    // VariantCopy clears its target first, so the target must be a valid VARIANT.
    VariantInit(&copy);
    VariantCopy(&copy, &m_field);
    return copy;
}

void CBoundControl::SetField(const VARIANT& value)
{
    m_field = value;
}

void CBoundControl::Edit(const wchar_t* text)
{
    // The new value must be in place before the notification, for a site that reads the property
    // when told.
    m_field = text;
    BoundPropertyChanged(FieldProperty);
}

namespace {

CControlFactory<CBoundControl> boundFactory;
CControlFactory<CRowsetSource> rowsetFactory;
CControlFactory<CCursorSource> cursorFactory;

} // namespace

RegisteredBindingClasses::RegisteredBindingClasses()
    : m_bound(CLSID_BoundControl, &boundFactory),
      m_rowset(CLSID_RowsetSource, &rowsetFactory),
      m_cursor(CLSID_CursorSource, &cursorFactory)
{}

} // namespace Test
