// Dialog templates and dialog-initialisation data built in memory, with ActiveX control items.
#pragma once

#include <support/testing.h>

#include <corvexwin/olectl.h>

#include "hosted_control.h"

#include <string>
#include <vector>

namespace Test {

/// A 4-byte aligned block of little-endian words.
class Block {
public:
    Block& Word(WORD value) { return Raw(&value, sizeof(value)); }
    Block& Dword(DWORD value) { return Raw(&value, sizeof(value)); }
    Block& Text(const wchar_t* text)
    {
        return Raw(text, (std::wcslen(text) + 1) * sizeof(wchar_t));
    }
    Block& Narrow(const char* text) { return Raw(text, std::strlen(text) + 1); }
    Block& Raw(const void* data, std::size_t bytes)
    {
        const auto* start = static_cast<const BYTE*>(data);
        m_bytes.insert(m_bytes.end(), start, start + bytes);
        return *this;
    }
    Block& Align()
    {
        while (m_bytes.size() % 4)
            m_bytes.push_back(0);
        return *this;
    }

    std::size_t Size() const { return m_bytes.size(); }
    BYTE* At(std::size_t offset) { return m_bytes.data() + offset; }
    /// Aligned copy of the bytes.
    const void* Get() const
    {
        m_aligned.assign((m_bytes.size() + 3) / 4 + 1, 0);
        std::memcpy(m_aligned.data(), m_bytes.data(), m_bytes.size());
        return m_aligned.data();
    }

private:
    Bytes m_bytes;
    mutable std::vector<DWORD> m_aligned;
};

/// An item of a dialog template: a class by name ("{...}" for a control) or an ordinal.
struct TemplateItem {
    const wchar_t* className;
    WORD id;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    short x = 5;
    short y = 5;
    short cx = 40;
    short cy = 14;
};

inline constexpr WORD ButtonClass = 0x0080;
/// The class text of a control, by default the hosted one.
std::wstring ControlClassText(REFCLSID classId = CLSID_HostedControl);

/// The ids of the usual dialog: buttons A and B, the control and button D, in that order.
inline constexpr WORD IdA = 1001;
inline constexpr WORD IdB = 1002;
inline constexpr WORD IdControl = 1003;
inline constexpr WORD IdD = 1004;

/// The items of the usual dialog, whose control is of the class that the text names.
inline std::vector<TemplateItem> FourItems(const std::wstring& controlClass)
{
    return {{nullptr, IdA}, {nullptr, IdB}, {controlClass.c_str(), IdControl}, {nullptr, IdD}};
}

/// The font that a template names for its dialog.
struct TemplateFont {
    WORD points = 8;
    const wchar_t* face = L"MS Shell Dlg";
    /// Only an extended template gives a weight.
    WORD weight = FW_NORMAL;
};

/// A template with those items, plain or extended; the extended one gives each item help id 700
/// plus its id.
Block BuildTemplate(const std::vector<TemplateItem>& items, bool extended = false,
                    const TemplateFont& font = {});

/// One dialog-initialisation record: its control id, message and data.
struct InitRecord {
    WORD id;
    WORD message;
    Bytes data;
};

/// The records and the terminating 0.
Block BuildInitData(const std::vector<InitRecord>& records);

/// A record's data: no licence text, then the state.
Bytes StateData(const Bytes& state);

/// A binding block with a default binding to `column` of source `sourceId`, then the property
/// bindings; then the state.
Bytes BoundData(WORD sourceId, DISPID bound, const char* column,
                const std::vector<std::pair<DISPID, WORD>>& properties, const Bytes& state);

/// The dialog's children in z-order, as their ids.
std::vector<int> ChildIds(HWND dialog);

} // namespace Test
