/*
 * Keeps FORMATETC records in a growing array and enumerates them, giving each caller its own copy
 * of a record's target device. The array's first owner frees the stored devices, while clones
 * share the elements and leave them alone.
 */
#include <corvexwin/ole/data_source.h>

#include "transfer_internal.h"

#include <corvexwin/core/bridge.h>

#include <corvex/memory.h>

#include <cstring>

namespace Ryk {
namespace {

FORMATETC* RecordAt(BYTE* elements, UINT index)
{
    return reinterpret_cast<FORMATETC*>(elements) + index;
}

} // namespace

YEX_INTERFACE_MAP(CEnumFormatEtc, Answer::With<&CEnumFormatEtc::m_xEnumVOID>(IID_IEnumFORMATETC))

CEnumFormatEtc::CEnumFormatEtc() : CEnumArray(sizeof(FORMATETC), nullptr, 0, TRUE) {}

CEnumFormatEtc::~CEnumFormatEtc()
{
    if (IsClone())
        return;
    for (UINT index = 0; index < m_nCount; ++index)
        CoTaskMemFree(RecordAt(m_pElements, index)->ptd);
}

// The record is copied flat, so its target device passes to the array and must be task memory.
void CEnumFormatEtc::AddFormat(const FORMATETC* record)
{
    if (m_nCount == m_nAllocated) {
        const UINT capacity = m_nAllocated + GrowBy;
        auto* grown = static_cast<BYTE*>(YexAllocate(YexArrayBytes(capacity, sizeof(FORMATETC))));
        if (m_nCount != 0)
            std::memcpy(grown, m_pElements, m_nCount * sizeof(FORMATETC));
        Cvx::doFree(m_pElements);
        m_pElements = grown;
        m_nAllocated = capacity;
    }
    *RecordAt(m_pElements, m_nCount) = *record;
    ++m_nCount;
}

BOOL CEnumFormatEtc::NextElement(void* element)
{
    if (!CEnumArray::NextElement(element))
        return FALSE;
    auto* record = static_cast<FORMATETC*>(element);
    const DVTARGETDEVICE* shared = record->ptd;
    // Cleared before copying: if the copy throws, the caller's record must not point to a device
    // the array still owns.
    record->ptd = nullptr;
    record->ptd = YexCopyTargetDeviceOrThrow(shared);
    return TRUE;
}

CEnumArray* CEnumFormatEtc::CloneEnumerator()
{
    return ShareElementsWith(new CEnumFormatEtc);
}

} // namespace Ryk
