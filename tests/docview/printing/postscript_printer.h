// A printer of Wine's PostScript driver on the file port, which tests print and preview on.
#pragma once

#include <support/scratch.h>
#include <support/testing.h>

#include <corvexwin/core/api.h>

#include <winspool.h>

#include <string>

namespace Test {

inline constexpr wchar_t PrinterName[] = L"CorvexWin PostScript";
inline constexpr wchar_t DriverName[] = L"CorvexWin PostScript Driver";

inline constexpr char Description[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CVXPS.PPD"
*Manufacturer: "CorvexWin"
*Product: "(CorvexWin PostScript)"
*ModelName: "CorvexWin PostScript"
*NickName: "CorvexWin PostScript"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultResolution: 300dpi
*DefaultPageSize: Letter
*PageSize Letter: "<</PageSize[612 792]>>setpagedevice"
*DefaultImageableArea: Letter
*ImageableArea Letter: "18 18 594 774"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
)ppd";

/// Registers the PostScript driver and a printer of it on the file port, for the scope. Programs
/// that run side by side on one Wine server each need a printer name of their own; the default
/// printer, when the printer becomes it, is given back afterwards.
class CPostScriptPrinter : Ryk::CNonCopyable {
public:
    explicit CPostScriptPrinter(const wchar_t* name = PrinterName, bool asDefault = false)
        : m_name(name)
    {
        WriteWholeFile(m_folder.PathOf(L"CVXPS.PPD"), Description);
        wchar_t system[MAX_PATH] = {};
        ::GetSystemDirectoryW(system, MAX_PATH);
        const std::wstring driverFile = std::wstring(system) + L"\\wineps.drv";
        const std::wstring data = m_folder.PathOf(L"CVXPS.PPD");
        DRIVER_INFO_3W driver{};
        driver.cVersion = 3;
        driver.pName = const_cast<wchar_t*>(DriverName);
        driver.pDriverPath = const_cast<wchar_t*>(driverFile.c_str());
        driver.pConfigFile = const_cast<wchar_t*>(driverFile.c_str());
        driver.pDataFile = const_cast<wchar_t*>(data.c_str());
        REQUIRE(::AddPrinterDriverExW(nullptr, 3, reinterpret_cast<BYTE*>(&driver),
                                      APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY));
        PRINTER_INFO_2W printer{};
        printer.pPrinterName = m_name.data();
        printer.pPortName = const_cast<wchar_t*>(L"FILE:");
        printer.pDriverName = const_cast<wchar_t*>(DriverName);
        printer.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
        printer.pDatatype = const_cast<wchar_t*>(L"RAW");
        m_hPrinter = ::AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&printer));
        // Left behind by a run that was stopped.
        if (!m_hPrinter)
            ::OpenPrinterW(m_name.data(), &m_hPrinter, nullptr);
        REQUIRE(m_hPrinter);
        if (asDefault)
            MakeDefault();
    }
    ~CPostScriptPrinter()
    {
        if (!m_previousDefault.empty())
            ::SetDefaultPrinterW(m_previousDefault.c_str());
        ::DeletePrinter(m_hPrinter);
        ::ClosePrinter(m_hPrinter);
    }

private:
    void MakeDefault()
    {
        wchar_t previous[MAX_PATH] = {};
        DWORD length = MAX_PATH;
        if (::GetDefaultPrinterW(previous, &length))
            m_previousDefault = previous;
        REQUIRE(::SetDefaultPrinterW(m_name.c_str()));
    }

    ScratchFolder m_folder;
    std::wstring m_name;
    std::wstring m_previousDefault;
    HANDLE m_hPrinter = nullptr;
};

} // namespace Test
