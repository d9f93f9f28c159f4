// file_printer.exe DESCRIPTION
//
// Gives a Wine prefix a printer that writes PostScript into a file, and makes it the default, so
// that the examples' printing and print preview have a printer to use. DESCRIPTION is the Windows
// path of the printer's PPD file. A printer of that name that is already there is kept.
#include <windows.h>

#include <winspool.h>

#include <cstdio>
#include <string>

namespace {

constexpr wchar_t PrinterName[] = L"PostScript to a file";
constexpr wchar_t DriverName[] = L"CorvexWin PostScript File";
constexpr wchar_t DriverFile[] = L"\\wineps.drv";
constexpr DWORD DriverVersion = 3;
constexpr DWORD DriverLevel = 3;
constexpr DWORD PrinterLevel = 2;

bool HasPrinter()
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(PrinterName), &printer, nullptr))
        return false;
    ClosePrinter(printer);
    return true;
}

bool AddDriver(const wchar_t* description)
{
    wchar_t system[MAX_PATH] = {};
    if (GetSystemDirectoryW(system, MAX_PATH) == 0)
        return false;
    std::wstring driverPath = std::wstring(system) + DriverFile;
    DRIVER_INFO_3W driver{};
    driver.cVersion = DriverVersion;
    driver.pName = const_cast<wchar_t*>(DriverName);
    driver.pDriverPath = driverPath.data();
    driver.pConfigFile = driverPath.data();
    driver.pDataFile = const_cast<wchar_t*>(description);
    return AddPrinterDriverExW(nullptr, DriverLevel, reinterpret_cast<BYTE*>(&driver),
                               APD_COPY_NEW_FILES | APD_COPY_FROM_DIRECTORY);
}

bool AddFilePrinter()
{
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<wchar_t*>(PrinterName);
    info.pPortName = const_cast<wchar_t*>(L"FILE:");
    info.pDriverName = const_cast<wchar_t*>(DriverName);
    info.pPrintProcessor = const_cast<wchar_t*>(L"WinPrint");
    info.pDatatype = const_cast<wchar_t*>(L"RAW");
    HANDLE printer = AddPrinterW(nullptr, PrinterLevel, reinterpret_cast<BYTE*>(&info));
    if (!printer)
        return false;
    ClosePrinter(printer);
    return true;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2) {
        std::fputs("Usage: file_printer.exe DESCRIPTION.PPD\n", stderr);
        return 2;
    }
    if (HasPrinter())
        return 0;
    if (!AddDriver(argv[1]) || !AddFilePrinter() || !SetDefaultPrinterW(PrinterName)) {
        std::fprintf(stderr, "The PostScript file printer could not be added (error %lu).\n",
                     GetLastError());
        return 1;
    }
    return 0;
}
