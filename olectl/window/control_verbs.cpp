// A control's custom verbs and verb handlers, found in its message maps.
#include <corvexwin/core/string.h>
#include <corvexwin/ole/ole_exception.h>
#include <corvexwin/olectl/control_verbs.h>

#include "olectl/control/control_internal.h"

#include <corvex/exceptions.h>
#include <corvex/memory.h>

#include <cstring>

namespace Ryk {

// Offers the verbs declared in a control's message maps to its container and runs their handlers.
// OnEnumVerbs walks from the control's own map to its base maps, collects the custom verbs in a
// CVerbList and passes the array on to a CEnumOleVerb. OnDoVerb finds the entry again by number
// through FindVerbEntry. A custom verb has no stored number, only its position, so both walks must
// meet the entries in the same order.
YEX_DEFINE_CLASS(CEnumOleVerb)

YEX_INTERFACE_MAP(CEnumOleVerb, Answer::With<&CEnumOleVerb::m_xEnumVOID>(IID_IEnumOLEVERB))

namespace {

/// The verb array grows by this many records at a time.
constexpr UINT VerbsGrowBy = 10;
constexpr const wchar_t* UnknownVerbName = L"<unknown verb>";

bool IsVerbEntry(const YEX_MSGMAP_ENTRY& entry)
{
    return entry.m_nMessage == VerbEntryMessage && entry.m_nCode == 0;
}

bool CoversId(const YEX_MSGMAP_ENTRY& entry, UINT id)
{
    return entry.m_nFirstId <= id && id <= entry.m_nLastId;
}

bool IsCustomVerb(const YEX_MSGMAP_ENTRY& entry)
{
    return IsVerbEntry(entry) && CoversId(entry, CustomVerbId);
}

/// A copy in task memory. Raises Cvx::CMemoryException.
LPOLESTR TaskCopy(const wchar_t* text)
{
    const std::size_t bytes = (std::wcslen(text) + 1) * sizeof(wchar_t);
    auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
    if (!copy)
        Cvx::ThrowMemoryException();
    std::memcpy(copy, text, bytes);
    return copy;
}

LPOLESTR VerbName(const YEX_MSGMAP_ENTRY& entry)
{
    CString name;
    // The signature field of a verb entry holds the string resource id of the verb's name.
    if (!name.LoadString(static_cast<UINT>(entry.m_signature)))
        name = UnknownVerbName;
    return TaskCopy(name);
}

/// The records of the custom verbs, in the base library's memory, as they are collected.
class CVerbList : CNonCopyable {
public:
    ~CVerbList() { Free(m_pVerbs, m_nCount); }

    static void Free(OLEVERB* verbs, UINT count) noexcept
    {
        for (UINT index = 0; index < count; ++index)
            CoTaskMemFree(verbs[index].lpszVerbName);
        Cvx::doFree(verbs);
    }

    void Add(const YEX_MSGMAP_ENTRY& entry)
    {
        if (m_nCount == m_nCapacity)
            Grow();
        OLEVERB& verb = m_pVerbs[m_nCount];
        verb.lVerb = static_cast<LONG>(m_nCount);
        // VerbName may throw. The count goes up only after the record is complete, so the
        // destructor never frees a name that wasn't set.
        verb.lpszVerbName = VerbName(entry);
        verb.fuFlags = 0;
        verb.grfAttribs = OLEVERBATTRIB_ONCONTAINERMENU;
        ++m_nCount;
    }

    UINT Count() const noexcept { return m_nCount; }

    /// The array with its names; the list is empty afterwards.
    OLEVERB* Release() noexcept
    {
        m_nCount = 0;
        m_nCapacity = 0;
        return std::exchange(m_pVerbs, nullptr);
    }

private:
    void Grow()
    {
        // The first Add makes room for 10 records, the eleventh for 20.
        const UINT capacity = m_nCapacity + VerbsGrowBy;
        auto* grown = static_cast<OLEVERB*>(Cvx::doAlloc(capacity * sizeof(OLEVERB)));
        if (!grown)
            Cvx::ThrowMemoryException();
        if (m_nCount)
            std::memcpy(grown, m_pVerbs, m_nCount * sizeof(OLEVERB));
        // The names moved with their records as plain pointers, so only the old array is freed
        // here, not the names.
        Cvx::doFree(std::exchange(m_pVerbs, grown));
        m_nCapacity = capacity;
    }

    OLEVERB* m_pVerbs = nullptr;
    UINT m_nCount = 0;
    UINT m_nCapacity = 0;
};

/// The entry of the verb, or null. A custom verb's number is its place among the custom verbs.
const YEX_MSGMAP_ENTRY* FindVerbEntry(const YEX_MSGMAP* maps, LONG verb)
{
    if (verb < 0) {
        // A negative verb is compared as unsigned, so -1 is looked for as 0xFFFFFFFF between the
        // first and last id of an entry.
        const auto id = static_cast<UINT>(verb);
        return maps->Find([id](const YEX_MSGMAP_ENTRY& entry) {
            return IsVerbEntry(entry) && CoversId(entry, id);
        });
    }
    LONG number = 0;
    // The number goes up only at custom verbs, because && stops earlier for other entries. For
    // verb 1 the first custom entry compares 0, the second compares 1 and is taken.
    return maps->Find(
        [&](const YEX_MSGMAP_ENTRY& entry) { return IsCustomVerb(entry) && number++ == verb; });
}

} // namespace

CEnumOleVerb::CEnumOleVerb(OLEVERB* verbs, UINT count)
    : CEnumArray(sizeof(OLEVERB), verbs, count, TRUE)
{}

CEnumOleVerb::~CEnumOleVerb()
{
    // A clone shares the array of the original, which alone frees the names.
    if (IsClone())
        return;
    auto* verbs = reinterpret_cast<OLEVERB*>(m_pElements);
    for (UINT index = 0; index < m_nCount; ++index)
        CoTaskMemFree(verbs[index].lpszVerbName);
}

BOOL CEnumOleVerb::NextElement(void* element)
{
    if (m_nCurrent >= m_nCount)
        return FALSE;
    const auto& own = reinterpret_cast<const OLEVERB*>(m_pElements)[m_nCurrent];
    auto* copy = static_cast<OLEVERB*>(element);
    *copy = own;
    // The caller frees each name it gets, so it needs a copy of its own. The position moves on
    // only once the copy has succeeded.
    copy->lpszVerbName = TaskCopy(own.lpszVerbName);
    ++m_nCurrent;
    return TRUE;
}

CEnumArray* CEnumOleVerb::CloneEnumerator()
{
    return ShareElementsWith(new CEnumOleVerb(nullptr, 0));
}

BOOL COleControl::OnEnumVerbs(IEnumOLEVERB** verbs)
{
    *verbs = nullptr;
    CVerbList list;
    for (const YEX_MSGMAP* map = GetMessageMap(); map; map = map->Base()) {
        for (const YEX_MSGMAP_ENTRY& entry : *map) {
            if (IsCustomVerb(entry))
                list.Add(entry);
        }
    }
    if (list.Count() == 0)
        return FALSE;
    // Read before Release, which sets the count to 0.
    const UINT count = list.Count();
    OLEVERB* records = list.Release();
    CEnumOleVerb* enumerator = nullptr;
    try {
        // NOLINTNEXTLINE(bugprone-throw-keyword-missing): no exception
        enumerator = new CEnumOleVerb(records, count);
    } catch (...) {
        // The list gave the records up in Release, so they must be freed here if the enumerator
        // couldn't be made.
        CVerbList::Free(records, count);
        throw;
    }
    *verbs = reinterpret_cast<IEnumOLEVERB*>(&enumerator->m_xEnumVOID);
    return TRUE;
}

BOOL COleControl::OnDoVerb(LONG verb, MSG* message, HWND parent, const RECT* rect)
{
    const YEX_MSGMAP_ENTRY* entry = FindVerbEntry(GetMessageMap(), verb);
    if (!entry)
        return FALSE;
    // A handler that returns 0 has failed, which becomes an exception; FALSE from this method
    // means just that no entry was found.
    if (!entry->m_pfnHandler(this, YexHandlerArguments(message, parent, rect)))
        YexThrowOleException(E_FAIL);
    return TRUE;
}

} // namespace Ryk
