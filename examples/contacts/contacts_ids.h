// The resources of the contacts example. The resource script includes this file too.
#pragma once

/// The main frame's menu, accelerators and title, and the document string.
#define IdMainFrame 128
/// The form that shows one contact.
#define IdContactForm 200
#define IdNameEdit 1001
#define IdPhoneEdit 1002
#define IdEmailEdit 1003
#define IdBirthYearEdit 1004

#define IdRecordAdd 32771
#define IdRecordDelete 32772
