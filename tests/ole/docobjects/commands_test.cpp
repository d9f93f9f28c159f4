#include <support/testing.h>

#include <corvexwin/framework/cmd_ui.h>
#include <corvexwin/ole/ole_cmd_ui.h>

#include <string>
#include <vector>

using namespace Ryk;

namespace {

// {5C2D3E41-8A7B-4F10-9E66-0D1B2C3A4F51}
constexpr GUID SketchGroup = {
    0x5c2d3e41, 0x8a7b, 0x4f10, {0x9e, 0x66, 0x0d, 0x1b, 0x2c, 0x3a, 0x4f, 0x51}};

constexpr UINT IdPrint = 0xE107;
constexpr UINT IdCopy = 0xE122;
constexpr UINT IdPaste = 0xE125;
constexpr UINT IdSelectAll = 0xE12A;
constexpr UINT IdExit = 0xE141;
constexpr UINT IdZoom = 0x8100;
constexpr ULONG ZoomCommand = 7;

/// Maps print and zoom in its base class, copy, paste and select-all in its own; a command
/// handler for exit that no OLE command reaches.
class CBaseTarget : public CCmdTarget {
    YEX_RUNTIME_CLASS(CBaseTarget, CCmdTarget)
    YEX_HANDLES_MESSAGES
    YEX_HANDLES_OLE_COMMANDS

public:
    std::vector<std::string> calls;
    BOOL m_bPrintable = TRUE;

protected:
    void OnPrint() { calls.push_back("print"); }
    void OnUpdatePrint(CCmdUI* item)
    {
        item->Enable(m_bPrintable);
        item->SetCheck(1);
        item->SetText(L"Print the sketch");
    }
    void OnZoom() { calls.push_back("zoom"); }
    void OnExit() { calls.push_back("exit"); }
};

YEX_MESSAGE_MAP(CBaseTarget, On::Command<&CBaseTarget::OnPrint>(IdPrint),
                On::Update<&CBaseTarget::OnUpdatePrint>(IdPrint),
                On::Command<&CBaseTarget::OnZoom>(IdZoom),
                On::Command<&CBaseTarget::OnExit>(IdExit))

YEX_OLE_COMMAND_MAP(CBaseTarget, OleCmd::Map(OLECMDID_PRINT, IdPrint),
                    OleCmd::Map(ZoomCommand, IdZoom, &SketchGroup))

class CSketchTarget : public CBaseTarget {
    YEX_RUNTIME_CLASS(CSketchTarget, CBaseTarget)
    YEX_HANDLES_MESSAGES
    YEX_HANDLES_OLE_COMMANDS

    void OnCopy() { calls.push_back("copy"); }
    void OnUpdatePaste(CCmdUI* item) { item->SetCheck(2); }
};

YEX_MESSAGE_MAP(CSketchTarget, On::Command<&CSketchTarget::OnCopy>(IdCopy),
                On::Update<&CSketchTarget::OnUpdatePaste>(IdPaste))

// The entry after the end marker is never reached.
YEX_OLE_COMMAND_MAP(CSketchTarget, OleCmd::Map(OLECMDID_COPY, IdCopy),
                    OleCmd::Map(OLECMDID_PASTE, IdPaste), OleCmd::Map(OLECMDID_SELECTALL, 0),
                    OleCmd::Map(OLECMDID_SELECTALL, IdSelectAll))

/// Flags that an earlier answer may have left in a container's array.
constexpr DWORD EarlierFlags = OLECMDF_INVISIBLE | OLECMDF_DEFHIDEONCTXTMENU;

/// One OLECMD for each id, with the flags given.
std::vector<OLECMD> Commands(std::initializer_list<ULONG> ids, DWORD flags = 0)
{
    std::vector<OLECMD> commands;
    for (ULONG id : ids)
        commands.push_back({id, flags});
    return commands;
}

std::vector<DWORD> Flags(const std::vector<OLECMD>& commands)
{
    std::vector<DWORD> flags;
    for (const OLECMD& command : commands)
        flags.push_back(command.cmdf);
    return flags;
}

/// An OLECMDTEXT with room for `characters`, its flags set to `flags`.
struct CTextRecord {
    explicit CTextRecord(ULONG characters, DWORD flags = OLECMDTEXTF_NAME)
        : bytes(sizeof(OLECMDTEXT) + characters * sizeof(wchar_t), 0xEE)
    {
        Record()->cmdtextf = flags;
        Record()->cwActual = 99;
        Record()->cwBuf = characters;
    }
    OLECMDTEXT* Record() { return reinterpret_cast<OLECMDTEXT*>(bytes.data()); }
    std::wstring Text() { return {Record()->rgwz, Record()->cwActual}; }
    std::vector<BYTE> bytes;
};

constexpr DWORD Supported = OLECMDF_SUPPORTED;
constexpr DWORD Enabled = OLECMDF_SUPPORTED | OLECMDF_ENABLED;

} // namespace

TEST_CASE("a status query reports what the handlers of the mapped commands say")
{
    CSketchTarget target;
    std::vector<OLECMD> commands = Commands(
        {OLECMDID_PRINT, OLECMDID_COPY, OLECMDID_PASTE, OLECMDID_SELECTALL, IdExit, ZoomCommand});
    CHECK(YexQueryOleCommandStatus(commands.data(), static_cast<ULONG>(commands.size()), &target,
                                   nullptr, nullptr) == S_OK);
    CHECK(Flags(commands) ==
          std::vector<DWORD>{Enabled | OLECMDF_LATCHED, Enabled, OLECMDF_NINCHED, 0, 0, 0});
    CHECK(target.calls.empty());

    target.m_bPrintable = FALSE;
    std::vector<OLECMD> print = Commands({OLECMDID_PRINT});
    CHECK(YexQueryOleCommandStatus(print.data(), 1, &target, nullptr, nullptr) == S_OK);
    CHECK(Flags(print) == std::vector<DWORD>{Supported | OLECMDF_LATCHED});
}

TEST_CASE("a status query changes only the flags that the update sets, and keeps the others")
{
    CSketchTarget target;
    std::vector<OLECMD> commands =
        Commands({OLECMDID_PRINT, OLECMDID_COPY, OLECMDID_PASTE, IdExit}, EarlierFlags);
    commands[2].cmdf |= OLECMDF_LATCHED;
    CHECK(YexQueryOleCommandStatus(commands.data(), static_cast<ULONG>(commands.size()), &target,
                                   nullptr, nullptr) == S_OK);
    CHECK(Flags(commands) == std::vector<DWORD>{EarlierFlags | Enabled | OLECMDF_LATCHED,
                                                EarlierFlags | Enabled,
                                                EarlierFlags | OLECMDF_NINCHED, EarlierFlags});
}

TEST_CASE("a command group selects the entries of that group only")
{
    CSketchTarget target;
    std::vector<OLECMD> commands = Commands({ZoomCommand, OLECMDID_PRINT});
    CHECK(YexQueryOleCommandStatus(commands.data(), 2, &target, &SketchGroup, nullptr) == S_OK);
    CHECK(Flags(commands) == std::vector<DWORD>{Enabled, 0});
    CHECK(YexExecOleCommand(ZoomCommand, &target, &SketchGroup, OLECMDEXECOPT_DODEFAULT) == S_OK);
    CHECK(YexExecOleCommand(ZoomCommand, &target, nullptr, OLECMDEXECOPT_DODEFAULT) ==
          OLECMDERR_E_NOTSUPPORTED);
    CHECK(target.calls == std::vector<std::string>{"zoom"});
}

TEST_CASE("the text that an update handler set is copied as far as the record holds it")
{
    CSketchTarget target;
    OLECMD print{OLECMDID_PRINT, 0};

    CTextRecord roomy(40);
    CHECK(YexQueryOleCommandStatus(&print, 1, &target, nullptr, roomy.Record()) == S_OK);
    CHECK(roomy.Text() == L"Print the sketch");
    CHECK(roomy.Record()->rgwz[16] == L'\0');

    CTextRecord narrow(6);
    CHECK(YexQueryOleCommandStatus(&print, 1, &target, nullptr, narrow.Record()) == S_OK);
    CHECK(narrow.Text() == L"Print");
    CHECK(narrow.bytes.back() == 0xEE);

    CTextRecord none(0);
    const std::vector<BYTE> before(none.bytes.begin() + offsetof(OLECMDTEXT, rgwz),
                                   none.bytes.end());
    CHECK(YexQueryOleCommandStatus(&print, 1, &target, nullptr, none.Record()) == S_OK);
    CHECK(none.Record()->cwActual == 0);
    CHECK(std::vector<BYTE>(none.bytes.begin() + offsetof(OLECMDTEXT, rgwz), none.bytes.end()) ==
          before);

    CTextRecord unwanted(40, 0);
    const std::vector<BYTE> untouched = unwanted.bytes;
    CHECK(YexQueryOleCommandStatus(&print, 1, &target, nullptr, unwanted.Record()) == S_OK);
    CHECK(unwanted.bytes == untouched);
}

TEST_CASE("executing runs the mapped command and refuses the others without running anything")
{
    CSketchTarget target;
    CHECK(YexExecOleCommand(OLECMDID_COPY, &target, nullptr, OLECMDEXECOPT_DODEFAULT) == S_OK);
    CHECK(YexExecOleCommand(OLECMDID_PRINT, &target, nullptr, OLECMDEXECOPT_SHOWHELP) ==
          OLECMDERR_E_DISABLED);
    // Its OLE id is the framework's exit command, which must not run.
    CHECK(YexExecOleCommand(IdExit, &target, nullptr, OLECMDEXECOPT_DODEFAULT) ==
          OLECMDERR_E_NOTSUPPORTED);
    CHECK(YexExecOleCommand(OLECMDID_SELECTALL, &target, nullptr, OLECMDEXECOPT_DODEFAULT) ==
          OLECMDERR_E_NOTSUPPORTED);
    // Mapped, with an update handler that enables nothing, and no command handler.
    CHECK(YexExecOleCommand(OLECMDID_PASTE, &target, nullptr, OLECMDEXECOPT_DODEFAULT) ==
          OLECMDERR_E_NOTSUPPORTED);
    target.m_bPrintable = FALSE;
    CHECK(YexExecOleCommand(OLECMDID_PRINT, &target, nullptr, OLECMDEXECOPT_DODEFAULT) ==
          OLECMDERR_E_DISABLED);
    target.m_bPrintable = TRUE;
    CHECK(YexExecOleCommand(OLECMDID_PRINT, &target, nullptr, OLECMDEXECOPT_DONTPROMPTUSER) ==
          S_OK);
    CHECK(target.calls == std::vector<std::string>{"copy", "print"});
}

TEST_CASE("without a target nothing is supported")
{
    std::vector<OLECMD> commands = Commands({OLECMDID_PRINT, OLECMDID_COPY}, EarlierFlags);
    CHECK(YexQueryOleCommandStatus(commands.data(), 2, nullptr, nullptr, nullptr) == S_OK);
    CHECK(Flags(commands) == std::vector<DWORD>{0, 0});
    CHECK(YexQueryOleCommandStatus(nullptr, 2, nullptr, nullptr, nullptr) == E_POINTER);
    CHECK(YexExecOleCommand(OLECMDID_PRINT, nullptr, nullptr, OLECMDEXECOPT_DODEFAULT) ==
          OLECMDERR_E_NOHELP);
}
