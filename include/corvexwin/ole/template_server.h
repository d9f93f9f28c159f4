// The class object of a document server: a container that asks COM for the class gets a new,
// invisible document of the connected template.
//
//     static Ryk::COleTemplateServer server;   // in the application object
//     server.ConnectTemplate(CLSID_Sketch, sketchTemplate, FALSE);
//     server.UpdateRegistry(Ryk::OleAppType::InsertableEditOpen);
#pragma once

#include <corvexwin/ole/object_factory.h>
#include <corvexwin/ole/server_registration.h>

namespace Ryk {

class CDocTemplate;

class YEX_API COleTemplateServer : public COleObjectFactory {
    YEX_DERIVED_CLASS(COleTemplateServer, COleObjectFactory)

public:
    COleTemplateServer();
    ~COleTemplateServer() override;

    /// Serves the class with documents of the template, and attaches itself to the template.
    /// The template is not owned.
    void ConnectTemplate(REFCLSID classId, CDocTemplate* docTemplate, BOOL multipleInstances);

    /// Writes the server's entries from the template's document strings; nothing when the
    /// template has no registry file type id. Null lists select those of the type. A failure is
    /// shown to the user.
    void UpdateRegistry(OleAppType type = OleAppType::InsertableEditOpen,
                        YexRegistryTemplate registerList = nullptr,
                        YexRegistryTemplate overwriteList = nullptr);
    /// Removes the entries. FALSE when the template has no registry file type id.
    BOOL Unregister();

    BOOL Register() override;
    /// A new document of the template, not shown and marked modified; null when none could be
    /// made. The user does not get control of the application by it.
    CCmdTarget* CreateObjectInstance() override;
    /// The unregistration notification runs Unregister.
    BOOL RouteCommand(UINT id, int code, void* extra, YEX_CMDHANDLERINFO* handlerInfo) override;

    /// Not owned; null until ConnectTemplate.
    CDocTemplate* m_pDocTemplate = nullptr;

private:
    /// The type id, type name and file-new name, each standing in for the next when missing.
    /// FALSE when there is no type id.
    BOOL GetTypeNames(CString& typeId, CString& typeName, CString& fileNewName) const;
    /// The template's 1-based place among the application's templates; 0 when not found.
    int GetIconIndex() const;
};

} // namespace Ryk
