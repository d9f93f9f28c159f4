// The clipboard formats of compound documents. They are registered when the library loads, so
// that their numbers can be read from any thread without a lock.
#include <corvexwin/ole/ole_module.h>

#include <array>

namespace Ryk {
namespace {

constexpr auto FormatCount = static_cast<std::size_t>(OleClipboardFormat::Count);

constexpr std::array<const wchar_t*, FormatCount> formatNames = {
    L"Native",       L"OwnerLink",   L"ObjectLink",        L"Embedded Object",
    L"Embed Source", L"Link Source", L"Object Descriptor", L"Link Source Descriptor",
    L"FileName",     L"FileNameW",   L"Rich Text Format",  L"RichEdit Text and Objects",
};

struct CRegisteredFormats {
    CRegisteredFormats()
    {
        for (std::size_t index = 0; index < FormatCount; ++index)
            numbers[index] = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(formatNames[index]));
    }

    std::array<CLIPFORMAT, FormatCount> numbers{};
};

const CRegisteredFormats registeredFormats;

} // namespace

CLIPFORMAT YexGetOleClipboardFormat(OleClipboardFormat format)
{
    return registeredFormats.numbers.at(static_cast<std::size_t>(format));
}

} // namespace Ryk
