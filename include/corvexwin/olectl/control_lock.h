// Keeping a control class's server loaded while many of its controls come and go.
#pragma once

#include <corvexwin/core/api.h>

#include <unknwn.h>

namespace Ryk {

/// One lock on a control class's class object, in the module state's list of locks.
class YEX_API COleControlLock {
public:
    /// Takes the lock; m_pClassFactory stays null when it cannot be taken.
    explicit COleControlLock(REFCLSID classId);
    COleControlLock(const COleControlLock&) = delete;
    COleControlLock& operator=(const COleControlLock&) = delete;
    /// Lets go of the lock.
    virtual ~COleControlLock();

    CLSID m_clsid;
    /// Owned; null when the lock could not be taken.
    IClassFactory* m_pClassFactory = nullptr;
    COleControlLock* m_pNextInList = nullptr;
};

/// Locks the class's class object in memory for the current module. FALSE when the class has no
/// class object or refuses the lock.
YEX_API BOOL YexLockControlClass(REFCLSID classId);
/// The class as a CLSID in braces, or a programmatic identifier; FALSE when it names no class.
YEX_API BOOL YexLockControlClass(const wchar_t* classText);
/// Removes every lock of the class. FALSE when there was none.
YEX_API BOOL YexUnlockControlClass(REFCLSID classId);
YEX_API BOOL YexUnlockControlClass(const wchar_t* classText);
/// Removes every lock of the current module; run when OLE ends.
YEX_API void YexUnlockAllControlClasses();

} // namespace Ryk
