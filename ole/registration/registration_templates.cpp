// What each kind of server writes. The empty literal between key and value keeps a digit that
// follows the separator from being read as part of an octal escape.
#include "ole/registration/registration_templates.h"

namespace Ryk::Detail {
namespace {

// Written only where nothing is registered yet, so that changes made by the user stay.
constexpr const wchar_t* ProgIdName = L"%2"
                                      L"\0"
                                      L"%5";
constexpr const wchar_t* ProgIdInsertable = L"%2\\Insertable"
                                            L"\0";
constexpr const wchar_t* ProgIdEditVerb = L"%2\\protocol\\StdFileEditing\\verb\\0"
                                          L"\0"
                                          L"&Edit";
constexpr const wchar_t* ClassName = L"CLSID\\%1"
                                     L"\0"
                                     L"%5";
constexpr const wchar_t* EditVerb = L"CLSID\\%1\\Verb\\0"
                                    L"\0"
                                    L"&Edit,0,2";
constexpr const wchar_t* OpenVerb = L"CLSID\\%1\\Verb\\1"
                                    L"\0"
                                    L"&Open,0,2";
constexpr const wchar_t* ClassInsertable = L"CLSID\\%1\\Insertable"
                                           L"\0";
constexpr const wchar_t* ShortTypeName = L"CLSID\\%1\\AuxUserType\\2"
                                         L"\0"
                                         L"%4";
constexpr const wchar_t* ApplicationName = L"CLSID\\%1\\AuxUserType\\3"
                                           L"\0"
                                           L"%6";
constexpr const wchar_t* MiscStatus = L"CLSID\\%1\\MiscStatus"
                                      L"\0"
                                      L"32";
constexpr const wchar_t* ClassDocObject = L"CLSID\\%1\\DocObject"
                                          L"\0"
                                          L"0";
constexpr const wchar_t* ProgIdDocObject = L"%2\\DocObject"
                                           L"\0"
                                           L"0";
constexpr const wchar_t* Printable = L"CLSID\\%1\\Printable"
                                     L"\0";

// Always written, so that they name the module as it is now.
constexpr const wchar_t* ProgIdClass = L"%2\\CLSID"
                                       L"\0"
                                       L"%1";
constexpr const wchar_t* EditingServer = L"%2\\protocol\\StdFileEditing\\server"
                                         L"\0"
                                         L"%3";
constexpr const wchar_t* ClassProgId = L"CLSID\\%1\\ProgID"
                                       L"\0"
                                       L"%2";
constexpr const wchar_t* Handler = L"CLSID\\%1\\InprocHandler32"
                                   L"\0"
                                   L"ole32.dll";
constexpr const wchar_t* LocalServer = L"CLSID\\%1\\LocalServer32"
                                       L"\0"
                                       L"%3";
constexpr const wchar_t* InProcServer = L"CLSID\\%1\\InProcServer32"
                                        L"\0"
                                        L"%3";
constexpr const wchar_t* DefaultIcon = L"CLSID\\%1\\DefaultIcon"
                                       L"\0"
                                       L"%3,%7";
constexpr const wchar_t* DefaultExtension = L"CLSID\\%1\\DefaultExtension"
                                            L"\0"
                                            L"%9, %8";

constexpr const wchar_t* RegisterEditOpen[] = {
    ProgIdName,      ProgIdInsertable, ProgIdEditVerb,  ClassName,  EditVerb, OpenVerb,
    ClassInsertable, ShortTypeName,    ApplicationName, MiscStatus, nullptr};
constexpr const wchar_t* RegisterEdit[] = {
    ProgIdName,      ProgIdInsertable, ProgIdEditVerb,  ClassName,  EditVerb,
    ClassInsertable, ShortTypeName,    ApplicationName, MiscStatus, nullptr};
constexpr const wchar_t* RegisterPlain[] = {ProgIdName, ClassName, nullptr};
constexpr const wchar_t* RegisterDocumentObject[] = {
    ProgIdName,     ProgIdInsertable, ProgIdEditVerb, ClassName,       EditVerb,
    OpenVerb,       ClassInsertable,  ShortTypeName,  ApplicationName, MiscStatus,
    ClassDocObject, ProgIdDocObject,  Printable,      nullptr};

constexpr const wchar_t* OverwriteInsertable[] = {ProgIdClass, EditingServer, ClassProgId, Handler,
                                                  LocalServer, DefaultIcon,   nullptr};
constexpr const wchar_t* OverwriteApplication[] = {ProgIdClass, ClassProgId, Handler,
                                                   LocalServer, DefaultIcon, nullptr};
constexpr const wchar_t* OverwriteAutomation[] = {ProgIdClass, ClassProgId, Handler, LocalServer,
                                                  nullptr};
constexpr const wchar_t* OverwriteDocumentObject[] = {ProgIdClass,      EditingServer, ClassProgId,
                                                      Handler,          LocalServer,   DefaultIcon,
                                                      DefaultExtension, nullptr};

constexpr const wchar_t* OverwriteInsertableDll[] = {ProgIdClass,  EditingServer, ClassProgId,
                                                     InProcServer, DefaultIcon,   nullptr};
constexpr const wchar_t* OverwriteAutomationDll[] = {ProgIdClass, ClassProgId, InProcServer,
                                                     nullptr};

} // namespace

// Applications and document-object servers run as programs even when a DLL registers them.
const YEX_REGISTRATION_ROW RegistrationRows[2 * RowsPerModuleKind] = {
    {RegisterEditOpen, OverwriteInsertable},
    {RegisterEdit, OverwriteInsertable},
    {RegisterPlain, OverwriteApplication},
    {RegisterPlain, OverwriteAutomation},
    {RegisterDocumentObject, OverwriteDocumentObject},
    {RegisterEditOpen, OverwriteInsertableDll},
    {RegisterEdit, OverwriteInsertableDll},
    {RegisterPlain, OverwriteApplication},
    {RegisterPlain, OverwriteAutomationDll},
    {RegisterDocumentObject, OverwriteDocumentObject},
};

} // namespace Ryk::Detail
