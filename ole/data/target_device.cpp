// Target devices: the printer that an object draws for.
#include <corvexwin/ole/data_helpers.h>

#include <cstddef>
#include <cstring>
#include <cwchar>

namespace Ryk {
namespace {

/// Where the names start: after the size and the four offsets, rounded up to 16 bytes. Readers
/// find every part by its offset.
constexpr WORD FirstNameOffset = 16;
static_assert(FirstNameOffset >= offsetof(DVTARGETDEVICE, tdData));

DWORD NameBytes(const wchar_t* name)
{
    return name ? static_cast<DWORD>((std::wcslen(name) + 1) * sizeof(wchar_t)) : 0;
}

const wchar_t* NameAt(const DEVNAMES* names, WORD offset)
{
    return reinterpret_cast<const wchar_t*>(names) + offset;
}

/// The device's text at an offset; null for an offset of 0.
const wchar_t* TextAt(const DVTARGETDEVICE* device, WORD offset)
{
    return offset ? reinterpret_cast<const wchar_t*>(reinterpret_cast<const BYTE*>(device) + offset)
                  : nullptr;
}

/// A locked global block for a scope.
class CLockedBlock : CNonCopyable {
public:
    explicit CLockedBlock(HGLOBAL block) noexcept
        : m_hBlock(block), m_pData(block ? GlobalLock(block) : nullptr)
    {}
    ~CLockedBlock()
    {
        if (m_pData)
            GlobalUnlock(m_hBlock);
    }

    template <class Record>
    const Record* As() const noexcept
    {
        return static_cast<const Record*>(m_pData);
    }

private:
    HGLOBAL m_hBlock;
    void* m_pData;
};

} // namespace

DVTARGETDEVICE* YexCreateTargetDevice(const DEVNAMES* names, const DEVMODEW* mode) noexcept
{
    const wchar_t* driver = names ? NameAt(names, names->wDriverOffset) : nullptr;
    const wchar_t* device = names ? NameAt(names, names->wDeviceOffset) : nullptr;
    const wchar_t* port = names ? NameAt(names, names->wOutputOffset) : nullptr;
    const DWORD driverBytes = NameBytes(driver);
    const DWORD deviceBytes = NameBytes(device);
    const DWORD portBytes = NameBytes(port);
    const DWORD modeBytes = mode ? mode->dmSize + mode->dmDriverExtra : 0;
    const DWORD bytes = FirstNameOffset + driverBytes + deviceBytes + portBytes + modeBytes;

    auto* target = static_cast<DVTARGETDEVICE*>(CoTaskMemAlloc(bytes));
    if (!target)
        return nullptr;
    target->tdSize = bytes;
    // An absent part has the offset 0, so that nothing reads past the block for it.
    WORD next = FirstNameOffset;
    const auto place = [&](WORD& offset, const void* part, DWORD partBytes) {
        offset = partBytes ? next : 0;
        if (partBytes)
            std::memcpy(reinterpret_cast<BYTE*>(target) + next, part, partBytes);
        next = static_cast<WORD>(next + partBytes);
    };
    place(target->tdDriverNameOffset, driver, driverBytes);
    place(target->tdDeviceNameOffset, device, deviceBytes);
    place(target->tdPortNameOffset, port, portBytes);
    place(target->tdExtDevmodeOffset, mode, modeBytes);
    return target;
}

DVTARGETDEVICE* YexCreateTargetDeviceFromPrintDlg(const PRINTDLGW* dialog) noexcept
{
    const CLockedBlock names(dialog->hDevNames);
    const CLockedBlock mode(dialog->hDevMode);
    if (!names.As<DEVNAMES>() || !mode.As<DEVMODEW>())
        return nullptr;
    return YexCreateTargetDevice(names.As<DEVNAMES>(), mode.As<DEVMODEW>());
}

HDC YexCreateDCFromTargetDevice(const DVTARGETDEVICE* device) noexcept
{
    if (!device)
        return CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    const auto* mode =
        reinterpret_cast<const DEVMODEW*>(TextAt(device, device->tdExtDevmodeOffset));
    return CreateDCW(TextAt(device, device->tdDriverNameOffset),
                     TextAt(device, device->tdDeviceNameOffset),
                     TextAt(device, device->tdPortNameOffset), mode);
}

} // namespace Ryk
