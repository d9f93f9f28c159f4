// A private, writable copy of a dialog template, whose font can be read and replaced.
#pragma once

#include <corvexwin/core/object.h>

namespace Ryk {

class CString;

/// Plain and extended templates alike. The static members also read any template in memory,
/// such as a locked resource; a template must start on a 4-byte boundary.
class YEX_API CDialogTemplateBuffer : CNonCopyable {
public:
    /// A copy of the template; null gives an empty buffer.
    explicit CDialogTemplateBuffer(const DLGTEMPLATE* dialogTemplate = nullptr);
    /// A copy of the template in the block, which stays the caller's; null gives an empty buffer.
    explicit CDialogTemplateBuffer(HGLOBAL templateHandle);
    ~CDialogTemplateBuffer();

    /// Replaces the copy. FALSE when the memory cannot be had; the buffer is empty then.
    BOOL SetTemplate(const DLGTEMPLATE* dialogTemplate, UINT size);
    /// A copy of the named template resource. FALSE when it is missing or cannot be copied.
    BOOL Load(const wchar_t* templateName);
    /// The copy, in fixed memory whose handle is its address; the caller owns it and the buffer
    /// is empty afterwards.
    HGLOBAL Detach();

    /// The copy; null when the buffer is empty.
    HGLOBAL GetHandle() const noexcept { return m_hTemplate; }
    const DLGTEMPLATE* GetTemplate() const noexcept;
    UINT GetSize() const noexcept { return m_dwTemplateSize; }
    /// Whether the template that was copied had no font of its own.
    BOOL UsesSystemFont() const noexcept { return m_bSystemFont; }

    BOOL HasFont() const;
    /// FALSE, leaving the outputs alone, when the template has no font.
    BOOL GetFont(CString& face, WORD& pointSize) const;
    /// Rewrites the font block; the items move when its length changes. FALSE for an empty
    /// buffer, or when the longer template cannot be had; the copy is then unchanged.
    BOOL SetFont(const wchar_t* face, WORD pointSize);
    /// The system's GUI font, at its own size when the size is 0.
    BOOL SetSystemFont(int pointSize = 0);
    void GetSizeInDialogUnits(SIZE* size) const;
    void GetSizeInPixels(SIZE* size) const;

    static BOOL IsExtendedTemplate(const DLGTEMPLATE* dialogTemplate);
    static BOOL HasFont(const DLGTEMPLATE* dialogTemplate);
    /// The bytes of font attributes before the face name.
    static int GetFontHeaderSize(BOOL extended);
    /// The point-size word, just behind the caption, whether the template has a font or not.
    static BYTE* GetFontSizeField(const DLGTEMPLATE* dialogTemplate);
    static UINT GetTemplateSize(const DLGTEMPLATE* dialogTemplate);
    static BOOL GetFont(const DLGTEMPLATE* dialogTemplate, CString& face, WORD& pointSize);
    /// Pixels for a size in dialog units under that font, or under the system's dialog units
    /// when the font cannot be made.
    static void ConvertDialogUnits(const wchar_t* face, WORD pointSize, int width, int height,
                                   SIZE* pixels);

private:
    void Free() noexcept;
    BOOL Replace(const void* source, UINT size, UINT capacity);
    BYTE* Lock() const noexcept;

    /// Owned; fixed memory, so the handle is also the address.
    HGLOBAL m_hTemplate = nullptr;
    UINT m_dwTemplateSize = 0;
    /// The block's size, which leaves room for a longer font block.
    UINT m_dwCapacity = 0;
    BOOL m_bSystemFont = FALSE;
};

} // namespace Ryk
