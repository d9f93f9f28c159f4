// The first-generation rich edit control, which works with 8-bit text and character formats.
#pragma once

#include <corvexwin/core/local_values.h>
#include <corvexwin/core/string.h>
#include <corvexwin/framework/edit_state.h>
#include <corvexwin/framework/wnd.h>

#include <richedit.h>
#include <richole.h>

namespace Ryk {

/// The process's state of the rich edit controls and views, with the rich edit views' own find
/// and replace settings.
class YEX_API _YEX_RICHEDIT_STATE : public _YEX_EDIT_STATE {
public:
    /// Frees the control's DLL when it was loaded.
    ~_YEX_RICHEDIT_STATE() override;

    /// "RICHED32.DLL"; null until loaded.
    HINSTANCE m_hInstRichEdit = nullptr;
};

/// Made on first use. Raises Cvx::CMemoryException.
YEX_API _YEX_RICHEDIT_STATE* YexGetRichEditState();

/// Loads the control's DLL once for the process; TRUE when it is loaded.
YEX_API BOOL YexInitRichEdit();

/// The sizes of the format records that the control of this generation knows.
inline constexpr UINT YexCharFormatSize = 60;
inline constexpr UINT YexParaFormatSize = 156;

class YEX_API CRichEditCtrl : public CWnd {
    YEX_EXPORTED_CLASS(CRichEditCtrl, CWnd)

public:
    CRichEditCtrl() = default;
    ~CRichEditCtrl() override;

    /// A control of class "RICHEDIT". FALSE, with nothing made, when the DLL cannot be loaded.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Text and lines.

    int GetLineCount() const { return Ask(EM_GETLINECOUNT); }
    /// The buffer's first word must hold its capacity; the line is not ended with a null.
    int GetLine(int line, wchar_t* buffer) const
    {
        return Ask(EM_GETLINE, line, reinterpret_cast<LPARAM>(buffer));
    }
    int GetLine(int line, wchar_t* buffer, int capacity) const
    {
        *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(capacity);
        return GetLine(line, buffer);
    }
    int LineIndex(int line = -1) const { return Ask(EM_LINEINDEX, line); }
    int LineLength(int index = -1) const { return Ask(EM_LINELENGTH, index); }
    LONG LineFromChar(LONG index) const { return Ask(EM_EXLINEFROMCHAR, 0, index); }
    int GetFirstVisibleLine() const { return Ask(EM_GETFIRSTVISIBLELINE); }
    void LineScroll(int lines, int characters = 0)
    {
        SendMessage(EM_LINESCROLL, characters, lines);
    }
    long GetTextLength() const { return Ask(WM_GETTEXTLENGTH); }
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE)
    {
        SendMessage(EM_REPLACESEL, canUndo, reinterpret_cast<LPARAM>(text));
    }
    long GetLimitText() const { return Ask(EM_GETLIMITTEXT); }
    void LimitText(long length = 0) { SendMessage(EM_EXLIMITTEXT, 0, length); }
    /// The client position of a character.
    Cvx::CPoint GetCharPos(long index) const
    {
        POINTL point = {};
        SendMessage(EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&point), index);
        return {static_cast<int>(point.x), static_cast<int>(point.y)};
    }

    // Selection and editing.

    void GetSel(long& start, long& end) const;
    void GetSel(CHARRANGE& range) const { SendMessage(EM_EXGETSEL, 0, Pointer(&range)); }
    void SetSel(long start, long end);
    void SetSel(CHARRANGE& range) { SendMessage(EM_EXSETSEL, 0, Pointer(&range)); }
    /// SEL_ bits.
    WORD GetSelectionType() const { return static_cast<WORD>(Ask(EM_SELECTIONTYPE)); }
    /// The selected text, from the control's 8-bit text.
    CString GetSelText() const;
    void HideSelection(BOOL hide, BOOL permanent)
    {
        SendMessage(EM_HIDESELECTION, hide, permanent);
    }
    BOOL CanUndo() const { return Ask(EM_CANUNDO); }
    BOOL Undo() { return Ask(EM_UNDO); }
    void EmptyUndoBuffer() { SendMessage(EM_EMPTYUNDOBUFFER); }
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
    /// Whether the clipboard holds something of the format (0: of any) that the control takes.
    BOOL CanPaste(UINT format = 0) const;
    void PasteSpecial(UINT format, DWORD aspect = 0, HMETAFILE metafile = nullptr);
    BOOL GetModify() const { return Ask(EM_GETMODIFY); }
    void SetModify(BOOL modified = TRUE) { SendMessage(EM_SETMODIFY, modified); }
    BOOL SetReadOnly(BOOL readOnly = TRUE) { return Ask(EM_SETREADONLY, readOnly); }
    long FindText(DWORD flags, FINDTEXTEXW* find) const
    {
        return Ask(EM_FINDTEXTEXW, flags, Pointer(find));
    }

    // Formats. Each sets the record's size first.

    void GetDefaultCharFormat(CHARFORMATA& format) const;
    void GetSelectionCharFormat(CHARFORMATA& format) const;
    BOOL SetDefaultCharFormat(CHARFORMATA& format);
    BOOL SetSelectionCharFormat(CHARFORMATA& format);
    BOOL SetWordCharFormat(CHARFORMATA& format);
    void GetParaFormat(PARAFORMAT& format) const;
    BOOL SetParaFormat(PARAFORMAT& format);
    /// Returns the previous background colour.
    COLORREF SetBackgroundColor(BOOL useSystemColour, COLORREF colour)
    {
        return static_cast<COLORREF>(SendMessage(EM_SETBKGNDCOLOR, useSystemColour, colour));
    }

    // Layout, printing and streams.

    void GetRect(RECT* rect) const { SendMessage(EM_GETRECT, 0, Pointer(rect)); }
    void SetRect(const RECT* rect) { SendMessage(EM_SETRECT, 0, Pointer(rect)); }
    void RequestResize() { SendMessage(EM_REQUESTRESIZE); }
    /// Wraps lines at `lineWidth` twips as on the device; 0 lets them run to the window's edge.
    BOOL SetTargetDevice(HDC device, long lineWidth)
    {
        return Ask(EM_SETTARGETDEVICE, reinterpret_cast<WPARAM>(device), lineWidth);
    }
    /// Returns the first character that did not fit. A null range frees the control's cache.
    long FormatRange(FORMATRANGE* range, BOOL display = TRUE)
    {
        return Ask(EM_FORMATRANGE, display, Pointer(range));
    }
    BOOL DisplayBand(RECT* band) { return Ask(EM_DISPLAYBAND, 0, Pointer(band)); }
    /// SF_ formats. Returns the number of characters read or written.
    long StreamIn(int format, EDITSTREAM& stream)
    {
        return Ask(EM_STREAMIN, format, Pointer(&stream));
    }
    long StreamOut(int format, EDITSTREAM& stream)
    {
        return Ask(EM_STREAMOUT, format, Pointer(&stream));
    }

    // Notifications and options.

    /// ENM_ bits.
    DWORD GetEventMask() const { return static_cast<DWORD>(Ask(EM_GETEVENTMASK)); }
    /// Returns the previous mask.
    DWORD SetEventMask(DWORD mask) { return static_cast<DWORD>(Ask(EM_SETEVENTMASK, 0, mask)); }
    /// ECOOP_ operation and ECO_ options.
    UINT SetOptions(WORD operation, DWORD options)
    {
        return static_cast<UINT>(Ask(EM_SETOPTIONS, operation, options));
    }
    UINT GetOptions() const { return static_cast<UINT>(Ask(EM_GETOPTIONS)); }

    // Embedded objects.

    /// Added to; the caller releases it. Null when the control has none.
    IRichEditOle* GetIRichEditOle() const;
    BOOL SetOLECallback(IRichEditOleCallback* callback)
    {
        return Ask(EM_SETOLECALLBACK, 0, Pointer(callback));
    }

private:
    int Ask(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const
    {
        return static_cast<int>(SendMessage(message, wParam, lParam));
    }
    template <class Record>
    static LPARAM Pointer(Record* record)
    {
        return reinterpret_cast<LPARAM>(record);
    }
};

} // namespace Ryk
