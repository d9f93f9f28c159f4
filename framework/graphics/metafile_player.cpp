// Plays old-style metafiles record by record, so that a DC whose two handles differ sees each
// change of mapping and attributes through its own virtual operations.
#include <corvexwin/framework/dc.h>

#include <exception>

namespace Ryk {
namespace {

namespace Function {
constexpr WORD SaveDC = 0x001E;
constexpr WORD SetMapMode = 0x0103;
constexpr WORD RestoreDC = 0x0127;
constexpr WORD SelectObject = 0x012D;
constexpr WORD SetBkColor = 0x0201;
constexpr WORD SetTextColor = 0x0209;
constexpr WORD SetWindowOrg = 0x020B;
constexpr WORD SetWindowExt = 0x020C;
constexpr WORD SetViewportOrg = 0x020D;
constexpr WORD SetViewportExt = 0x020E;
constexpr WORD OffsetViewportOrg = 0x0211;
constexpr WORD ScaleWindowExt = 0x0410;
constexpr WORD ScaleViewportExt = 0x0412;
} // namespace Function

/// A record's size counts 16-bit words: two of size and one of function come before the
/// parameters.
constexpr DWORD RecordHeaderWords = 3;
constexpr int KeepEnumerating = 1;
constexpr int StopEnumerating = 0;

/// The parameters that each record played through the DC needs.
int ParametersNeeded(WORD function)
{
    switch (function) {
    case Function::SaveDC:
        return 0;
    case Function::SetMapMode:
    case Function::RestoreDC:
    case Function::SelectObject:
        return 1;
    case Function::SetBkColor:
    case Function::SetTextColor:
    case Function::SetWindowOrg:
    case Function::SetWindowExt:
    case Function::SetViewportOrg:
    case Function::SetViewportExt:
    case Function::OffsetViewportOrg:
        return 2;
    case Function::ScaleWindowExt:
    case Function::ScaleViewportExt:
        return 4;
    default:
        return -1;
    }
}

/// One record, as the enumeration hands it over. The record's size has not been checked.
class CRecordPlayer {
public:
    CRecordPlayer(CDC& dc, HDC enumerated, HANDLETABLE* objects, const METARECORD* record,
                  int objectCount)
        : m_dc(dc),
          m_hEnumerated(enumerated),
          m_pObjects(objects),
          m_pRecord(record),
          m_nObjects(objectCount)
    {}

    void Play()
    {
        const int needed = ParametersNeeded(m_pRecord->rdFunction);
        if (needed < 0)
            PlayAsIs();
        else if (Parameters() >= static_cast<DWORD>(needed))
            PlayThroughDC();
        // A record too short for its parameters is passed over.
    }

private:
    DWORD Parameters() const
    {
        return m_pRecord->rdSize > RecordHeaderWords ? m_pRecord->rdSize - RecordHeaderWords : 0;
    }

    int Signed(int index) const { return static_cast<short>(m_pRecord->rdParm[index]); }

    COLORREF Colour() const { return MAKELONG(m_pRecord->rdParm[0], m_pRecord->rdParm[1]); }

    void PlayAsIs()
    {
        PlayMetaFileRecord(m_hEnumerated, m_pObjects, const_cast<METARECORD*>(m_pRecord),
                           m_nObjects);
    }

    void PlayThroughDC()
    {
        switch (m_pRecord->rdFunction) {
        case Function::SaveDC:
            m_dc.SaveDC();
            break;
        case Function::SetMapMode:
            m_dc.SetMapMode(Signed(0));
            break;
        case Function::RestoreDC:
            m_dc.RestoreDC(Signed(0));
            break;
        case Function::SelectObject:
            SelectObject();
            break;
        case Function::SetBkColor:
            m_dc.SetBkColor(Colour());
            break;
        case Function::SetTextColor:
            m_dc.SetTextColor(Colour());
            break;
        case Function::SetWindowOrg:
            m_dc.SetWindowOrg(Signed(1), Signed(0));
            break;
        case Function::SetWindowExt:
            m_dc.SetWindowExt(Signed(1), Signed(0));
            break;
        case Function::SetViewportOrg:
            m_dc.SetViewportOrg(Signed(1), Signed(0));
            break;
        case Function::SetViewportExt:
            m_dc.SetViewportExt(Signed(1), Signed(0));
            break;
        case Function::OffsetViewportOrg:
            m_dc.OffsetViewportOrg(Signed(1), Signed(0));
            break;
        case Function::ScaleWindowExt:
            m_dc.ScaleWindowExt(Signed(3), Signed(2), Signed(1), Signed(0));
            break;
        case Function::ScaleViewportExt:
            m_dc.ScaleViewportExt(Signed(3), Signed(2), Signed(1), Signed(0));
            break;
        }
    }

    /// Fonts go through the DC; anything else is played as it is.
    void SelectObject()
    {
        const int index = m_pRecord->rdParm[0];
        if (index >= m_nObjects)
            return;
        const HGDIOBJ object = m_pObjects->objectHandle[index];
        const DWORD type = GetObjectType(object);
        if (type == OBJ_FONT || (type == 0 && ProvesToBeFont(object)))
            m_dc.SelectObject(CGdiObject::FromHandle(object));
        else
            PlayAsIs();
    }

    /// Whether an object of unknown type takes a font's place in the output DC. When it does not,
    /// the DC's selections are as before.
    bool ProvesToBeFont(HGDIOBJ object)
    {
        const HDC output = m_dc.m_hOutputDC;
        const HGDIOBJ stockFont = GetStockObject(SYSTEM_FONT);
        const HGDIOBJ previousFont = ::SelectObject(output, stockFont);
        const HGDIOBJ replaced = ::SelectObject(output, object);
        if (replaced == stockFont)
            return true;
        if (replaced)
            ::SelectObject(output, replaced);
        ::SelectObject(output, previousFont);
        return false;
    }

    CDC& m_dc;
    HDC m_hEnumerated;
    HANDLETABLE* m_pObjects;
    const METARECORD* m_pRecord;
    int m_nObjects;
};

/// What an enumeration carries to its callback.
struct CPlayback {
    CDC* dc;
    /// Caught in the callback, which must let nothing through the system's frames.
    std::exception_ptr failure;
};

int CALLBACK PlayRecord(HDC enumerated, HANDLETABLE* objects, METARECORD* record, int objectCount,
                        LPARAM data)
{
    auto& playback = *reinterpret_cast<CPlayback*>(data);
    try {
        CRecordPlayer(*playback.dc, enumerated, objects, record, objectCount).Play();
    } catch (...) {
        playback.failure = std::current_exception();
        return StopEnumerating;
    }
    return KeepEnumerating;
}

} // namespace

BOOL CDC::PlayMetaFile(HMETAFILE metafile)
{
    if (GetDeviceCaps(m_hOutputDC, TECHNOLOGY) == DT_METAFILE)
        return ::PlayMetaFile(m_hOutputDC, metafile);

    CPlayback playback{this, nullptr};
    const BOOL played =
        EnumMetaFile(m_hOutputDC, metafile, PlayRecord, reinterpret_cast<LPARAM>(&playback));
    // The failure goes on from here, past the system's frames, to the caller.
    if (playback.failure)
        std::rethrow_exception(playback.failure);
    return played;
}

} // namespace Ryk
